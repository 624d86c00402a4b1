// The level scene's module set-up and the steps every part of it shares.
#include "game/play/LevelScene.h"

#include <cmath>

#include "engine/Runtime.h"
#include "game/Sounds.h"

namespace game {

const char* toString(PlayState s) {
  switch (s) {
    case PlayState::Drawing: return "Drawing";
    case PlayState::Rolling: return "Rolling";
    case PlayState::Captured: return "Captured";
    case PlayState::Paused: return "Paused";
    case PlayState::Tutorial: return "Tutorial";
  }
  return "?";
}

class LevelScene::Context : public GadgetContext {
 public:
  explicit Context(LevelScene& s) : s_(s) {}
  engine::Image& ball() override { return *s_.ball; }
  void playEffect(engine::SoundId sound) override { s_.playEffect(sound); }
  void setGravity(bool on) override { s_.setGravity(on); }
  void trace(const std::string& event, nlohmann::json fields) override {
    fields["scene"] = s_.sceneName();
    engine::rt().trace().event(event, fields);
  }
  std::weak_ptr<void> lifetime() const override { return s_.lifetime(); }

 private:
  LevelScene& s_;
};

LevelScene::LevelScene(const LevelDefinition& levelDef, const WorldDefinition& worldDef,
                       Gadgets levelGadgets)
    : level(levelDef), world(worldDef), gadgets(std::move(levelGadgets)),
      gadgetContext_(std::make_unique<Context>(*this)) {
  auto& physics = engine::rt().physics();
  physics.start();
  physics.setContinuous(true);  // the ball is a bullet: fast balls do not pass through strokes
  setGravity(true);
  playState = level.levelNumber == 1 ? PlayState::Tutorial : PlayState::Drawing;
}

LevelScene::~LevelScene() = default;

void LevelScene::setPlayState(PlayState s) {
  if (s == playState) return;
  engine::rt().trace().event("playState", {{"scene", sceneName()},
                                           {"from", toString(playState)},
                                           {"to", toString(s)}});
  playState = s;
}

void LevelScene::playEffect(engine::SoundId sound) { game::playEffect(sound, gameOptions->S); }

void LevelScene::setGravity(bool on) {
  constexpr float kGravity = 15;  // metres per second squared, downwards (450 units/s^2)
  engine::rt().physics().setGravity(0, on ? kGravity : 0);
}

void LevelScene::putBack() {
  ball->x = level.ballStartX;
  ball->y = level.ballStartY;
  // The ball keeps its turn between runs, unless the turn is no longer a number: the next
  // run's body would start from it.
  if (!std::isfinite(ball->rotation)) ball->rotation = 0;
  const auto places = starPositions(level);
  for (int k = 0; k < 3; ++k) {
    star[k]->x = places[k].x;
    star[k]->y = places[k].y;
  }
}

void LevelScene::giveStarBody(engine::Image& s) {
  engine::FixtureDef sensor;
  sensor.isSensor = true;
  engine::rt().physics().addBody(s, engine::BodyType::Kinematic, {engine::rectangleOf(s, sensor)});
}

}  // namespace game
