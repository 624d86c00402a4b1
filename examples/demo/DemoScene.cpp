// The engine demo scene.
#include "demo/DemoScene.h"

#include <filesystem>

#include "engine/Runtime.h"

namespace demo {

namespace {

bool assetExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(engine::rt().config().assetsDir + "/" + path, ec);
}

// The stroke: a few points drawn as one line, each segment a static box as wide as it.
constexpr engine::Vec2 kStroke[] = {{90, 560}, {230, 610}, {380, 640}, {560, 600}};
constexpr float kStrokeWidth = 12;  // content units

}  // namespace

void DemoScene::create() {
  auto& rt = engine::rt();
  engine::Group& g = view();

  // Backdrop: the menu picture when the assets are there, else a plain night blue.
  if (assetExists("images/main/mbg.png")) {
    auto bg = engine::Image::make(&g, "images/main/mbg.png", 760, 1160);
    bg->x = 320, bg->y = 480;
  } else {
    auto bg = engine::RectShape::make(&g, 320, 480, 760, 1160);
    bg->fill = engine::Color::rgb255(20, 28, 60);
  }

  // A turning picture: the black hole, or a ring of two circles without assets.
  if (assetExists("images/bigblackhole.png")) {
    auto hole = engine::Image::make(&g, "images/bigblackhole.png", 250, 225);
    hole->x = 470, hole->y = 300;
    spinner_ = hole;
  } else {
    auto ring = engine::Group::make(&g);
    ring->x = 470, ring->y = 300;
    auto outer = engine::Circle::make(ring.get(), 0, 0, 90);
    outer->fill = engine::Color::rgb255(90, 60, 160);
    auto inner = engine::Circle::make(ring.get(), 0, 0, 55);
    inner->fill = engine::Color::rgb255(10, 10, 20);
    auto mark = engine::RectShape::make(ring.get(), 0, -72, 16, 30);
    mark->fill = engine::Color::rgb255(240, 220, 120);
    spinner_ = ring;
  }

  // The text.
  if (!rt.fonts().has(kFontName)) rt.fonts().add(kFontName, kFontFile);
  auto title = engine::Text::make(&g, "Engine demo", kFontName, 48, 600, engine::Align::Center);
  title->x = 320, title->y = 80;
  title->fill = engine::Color::rgb255(255, 255, 255);

  // The stroke and its static body.
  auto line = engine::Line::make(&g, kStroke[0], kStroke[1], kStrokeWidth);
  for (size_t i = 2; i < std::size(kStroke); ++i) line->append(kStroke[i]);
  line->strokeWidth = kStrokeWidth;
  line->fill = engine::Color::rgb255(255, 200, 40);
  std::vector<engine::FixtureDef> segments;
  for (size_t i = 1; i < std::size(kStroke); ++i)
    segments.push_back(engine::segmentBox(kStroke[i - 1], kStroke[i], kStrokeWidth));
  std::string err = rt.physics().addBody(*line, engine::BodyType::Static, segments);
  if (!err.empty()) engine::logError("demo stroke: " + err);

  // The ball.
  ball_ = engine::Circle::make(&g, kBallStartX, kBallStartY, kBallRadius);
  ball_->fill = engine::Color::rgb255(235, 70, 60);

  // The button: the two-frame back button when the assets are there, else a box whose
  // colour shows the press. Pressing it puts the ball back at the top.
  std::shared_ptr<engine::Sprite> sprite;
  if (assetExists("images/back.png")) {
    sprite = engine::Sprite::make(&g, "images/back.png", 154, 100, 2);
    button_ = sprite;
  } else {
    auto box = engine::RectShape::make(&g, 0, 0, 154, 100);
    box->fill = engine::Color::rgb255(60, 170, 90);
    button_ = box;
  }
  button_->x = 90, button_->y = 880;
  auto look = [this, sprite](bool pressed) {
    if (sprite)
      sprite->setFrame(pressed ? 2 : 1);
    else
      button_->fill = pressed ? engine::Color::rgb255(30, 90, 50) : engine::Color::rgb255(60, 170, 90);
  };
  auto held = std::make_shared<bool>(false);
  button_->setTouchHandler([this, look, held](const engine::TouchEvent& e) {
    auto& touch = engine::rt().touch();
    engine::Rect box = button_->contentBounds();
    switch (e.phase) {
      case engine::TouchPhase::Began:
        *held = true;
        touch.setFocus(button_.get());
        look(true);
        break;
      case engine::TouchPhase::Moved:
        if (*held && !box.contains(e.x, e.y)) {
          *held = false;
          touch.setFocus(nullptr);
          look(false);
        }
        break;
      case engine::TouchPhase::Ended:
      case engine::TouchPhase::Cancelled:
        if (*held) {
          *held = false;
          look(false);
          if (e.phase == engine::TouchPhase::Ended) {
            ++presses_;
            dropBall();
          }
        }
        break;
    }
    return true;
  });
}

void DemoScene::dropBall() {
  ball_->removeBody();
  ball_->x = kBallStartX, ball_->y = kBallStartY;
  engine::FixtureDef def;
  def.shape = engine::CircleShape{kBallRadius};
  def.density = 1;
  def.friction = 0.3f;
  def.bounce = 0.3f;
  std::string err = engine::rt().physics().addBody(*ball_, engine::BodyType::Dynamic, {def});
  if (!err.empty()) engine::logError("demo ball: " + err);
  if (ball_->body()) ball_->body()->setBullet(true);
}

void DemoScene::show(engine::Phase phase) {
  auto& rt = engine::rt();
  if (phase == engine::Phase::Will) {
    spinListener_ = rt.addFrameListener([this] { spinner_->rotation += 3; }, lifetime());
  } else {
    rt.physics().setGravity(0, 15);
    rt.physics().start();
    dropBall();
  }
}

void DemoScene::hide(engine::Phase phase) {
  if (phase == engine::Phase::Will) engine::rt().removeFrameListener(spinListener_);
}

}  // namespace demo
