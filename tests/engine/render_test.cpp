// The renderer, headless: known shapes, pictures and texts drawn into a small surface and
// checked pixel by pixel; the letterbox; the choice of the double-resolution pictures.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/Display.h"
#include "engine/Renderer.h"
#include "engine/System.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct Rgb {
  int r, g, b;
};

Rgb pixelOf(SDL_Surface* s, int x, int y) {
  SDL_LockSurface(s);
  const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
  Uint32 p = 0;
  std::memcpy(&p, row + x * s->format->BytesPerPixel, sizeof p);
  SDL_UnlockSurface(s);
  Uint8 r, g, b;
  SDL_GetRGB(p, s->format, &r, &g, &b);
  return {r, g, b};
}

::testing::AssertionResult near(Rgb got, Rgb want, int tolerance = 3) {
  if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
      std::abs(got.b - want.b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << got.r << ", " << got.g << ", " << got.b
                                       << ") want (" << want.r << ", " << want.g << ", " << want.b
                                       << ")";
}

const Rgb kBlack{0, 0, 0}, kWhite{255, 255, 255}, kRed{255, 0, 0}, kGreen{0, 255, 0},
    kBlue{0, 0, 255}, kMagenta{255, 0, 255};

/// A temporary assets folder with pictures made for the test.
class Assets {
 public:
  Assets() {
    dir_ = fs::temp_directory_path() / ("inkhole-render-" + std::to_string(::getpid()) + "-" +
                                        std::to_string(counter_++));
    fs::create_directories(dir_);
  }
  ~Assets() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string dir() const { return dir_.string(); }

  /// A picture of w x h pixels made of vertical bands of the given colours, left to right,
  /// all of the given opacity (0..255).
  void picture(const std::string& path, int w, int h, const std::vector<Rgb>& bands,
               int opacity = 255) {
    fs::create_directories((dir_ / path).parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    const int bw = w / static_cast<int>(bands.size());
    for (size_t i = 0; i < bands.size(); ++i) {
      SDL_Rect r{static_cast<int>(i) * bw, 0, bw, h};
      SDL_FillRect(s, &r, SDL_MapRGBA(s->format, bands[i].r, bands[i].g, bands[i].b,
                                      static_cast<Uint8>(opacity)));
    }
    ASSERT_EQ(IMG_SavePNG(s, (dir_ / path).string().c_str()), 0);
    SDL_FreeSurface(s);
  }

 private:
  fs::path dir_;
  static inline int counter_ = 0;
};

/// A headless renderer of a given screen size over a fresh tree.
struct Scene {
  explicit Scene(const std::string& assets, int w = 320, int h = 480)
      : renderer(ScreenConfig{w, h, true, "test"}, assets, fonts), root(Group::make()) {}
  Rgb at(float contentX, float contentY) {
    const auto& b = renderer.letterbox();
    return pixelOf(renderer.surface(), static_cast<int>(b.offsetX + contentX * b.scale),
                   static_cast<int>(b.offsetY + contentY * b.scale));
  }
  void draw() { renderer.render(*root); }
  Fonts fonts;
  Renderer renderer;
  std::shared_ptr<Group> root;
};

}  // namespace

TEST(RenderLetterbox, FitsTheContentAndCentresIt) {
  struct Case {
    int w, h;
    float scale, offsetX, offsetY, visibleLeft, visibleTop, visibleWidth, visibleHeight;
  };
  const Case cases[] = {
      {640, 960, 1, 0, 0, 0, 0, 640, 960},
      {320, 480, 0.5f, 0, 0, 0, 0, 640, 960},
      // Taller than the content: bands above and below show more than 960 units.
      {1080, 1920, 1.6875f, 0, 150, 0, -88.8889f, 640, 1137.7778f},
      // Wider: bands left and right.
      {1536, 2048, 2.13333f, 85.3333f, 0, -40, 0, 720, 960},
  };
  for (const auto& c : cases) {
    const Letterbox b = Letterbox::fit(c.w, c.h);
    const std::string what = std::to_string(c.w) + "x" + std::to_string(c.h);
    EXPECT_NEAR(b.scale, c.scale, 1e-4) << what;
    EXPECT_NEAR(b.offsetX, c.offsetX, 1e-3) << what;
    EXPECT_NEAR(b.offsetY, c.offsetY, 1e-3) << what;
    EXPECT_NEAR(b.visibleLeft, c.visibleLeft, 1e-3) << what;
    EXPECT_NEAR(b.visibleTop, c.visibleTop, 1e-3) << what;
    EXPECT_NEAR(b.visibleWidth, c.visibleWidth, 1e-3) << what;
    EXPECT_NEAR(b.visibleHeight, c.visibleHeight, 1e-3) << what;
  }
}

TEST(RenderLetterbox, ContentBeyondTheAreaShowsInTheBands) {
  Assets assets;
  Scene s(assets.dir(), 180, 320);  // taller: 0.28125 pixels per unit, bands of 25 pixels
  const Letterbox& b = s.renderer.letterbox();
  ASSERT_NEAR(b.offsetY, 25, 1e-3);
  auto band = RectShape::make(s.root.get(), 320, -40, 640, 80);  // above the content area
  band->fill = {0, 0, 1, 1};
  s.draw();
  EXPECT_TRUE(near(pixelOf(s.renderer.surface(), 90, 5), kBlue));
  EXPECT_TRUE(near(pixelOf(s.renderer.surface(), 90, 40), kBlack));
  const Vec2 c = s.renderer.toContent(90, 25);
  EXPECT_NEAR(c.x, 320, 1e-3);
  EXPECT_NEAR(c.y, 0, 1e-3);
}

TEST(RenderShapes, RectanglesCirclesAndOrder) {
  Assets assets;
  Scene s(assets.dir());
  auto red = RectShape::make(s.root.get(), 160, 160, 200, 100);
  red->fill = {1, 0, 0, 1};
  auto turned = RectShape::make(s.root.get(), 480, 160, 200, 20);  // turned to stand upright
  turned->rotation = 90;
  turned->fill = {0, 1, 0, 1};
  auto circle = Circle::make(s.root.get(), 320, 600, 100);
  circle->fill = {0, 0, 1, 1};
  auto onTop = RectShape::make(s.root.get(), 320, 600, 20, 20);  // drawn later: on top
  onTop->fill = {1, 1, 1, 1};
  s.draw();

  EXPECT_TRUE(near(s.at(160, 160), kRed));
  EXPECT_TRUE(near(s.at(70, 120), kRed));
  EXPECT_TRUE(near(s.at(50, 160), kBlack));
  EXPECT_TRUE(near(s.at(160, 220), kBlack));
  EXPECT_TRUE(near(s.at(480, 80), kGreen));
  EXPECT_TRUE(near(s.at(540, 160), kBlack));
  EXPECT_TRUE(near(s.at(320, 600), kWhite));
  EXPECT_TRUE(near(s.at(320 + 90, 600), kBlue));
  EXPECT_TRUE(near(s.at(320 + 64, 600 + 64), kBlue));  // inside at 45 degrees (90.5 units)
  EXPECT_TRUE(near(s.at(320 + 76, 600 + 76), kBlack)); // the square's corner is not drawn
  EXPECT_TRUE(near(s.at(320, 600 - 110), kBlack));
}

TEST(RenderShapes, AlphaAndVisibilityGoDownTheTree) {
  Assets assets;
  Scene s(assets.dir());
  auto half = Group::make(s.root.get());
  half->alpha = 0.5f;
  auto white = RectShape::make(half.get(), 160, 160, 100, 100);
  white->alpha = 0.5f;
  auto hidden = Group::make(s.root.get());
  hidden->isVisible = false;
  RectShape::make(hidden.get(), 480, 160, 100, 100);
  auto faint = RectShape::make(s.root.get(), 480, 480, 100, 100);
  faint->fill = {1, 1, 1, 0.5f};  // a colour's own alpha counts as well
  s.draw();
  EXPECT_TRUE(near(s.at(160, 160), {64, 64, 64}));
  EXPECT_TRUE(near(s.at(480, 160), kBlack));
  EXPECT_TRUE(near(s.at(480, 480), {128, 128, 128}));
}

TEST(RenderShapes, AScreenFadingOverBlackDimsAsOneWhole) {
  // A screen fading to or from black (the tree's one shown child, partly transparent) is
  // dimmed whole: where one of its pictures covers another, the one below does not show
  // through. Two screens cross-fading each show at their own opacity.
  Assets assets;
  Scene s(assets.dir());
  auto view = Group::make(s.root.get());
  auto red = RectShape::make(view.get(), 200, 200, 200, 200);
  red->fill = {1, 0, 0, 1};
  auto blue = RectShape::make(view.get(), 250, 200, 100, 200);  // over the red's right half
  blue->fill = {0, 0, 1, 1};
  auto gone = Group::make(s.root.get());  // a hidden screen does not count
  gone->isVisible = false;
  RectShape::make(gone.get(), 200, 200, 640, 960);
  view->alpha = 0.5f;
  s.draw();
  EXPECT_TRUE(near(s.at(150, 200), {128, 0, 0}));
  EXPECT_TRUE(near(s.at(260, 200), {0, 0, 128})) << "the red below must not show through";
  EXPECT_TRUE(near(s.at(500, 200), kBlack));
  view->alpha = 1;
  s.draw();
  EXPECT_TRUE(near(s.at(260, 200), kBlue));

  auto other = Group::make(s.root.get());
  auto white = RectShape::make(other.get(), 200, 600, 100, 100);
  white->fill = {1, 1, 1, 1};
  view->alpha = 0.6f;
  other->alpha = 0.4f;
  s.draw();
  EXPECT_TRUE(near(s.at(200, 600), {102, 102, 102}));
  EXPECT_TRUE(near(s.at(150, 200), {153, 0, 0}));
}

TEST(RenderLines, StrokesCoverTheirWidthWithoutGapsOrDoubledJoins) {
  Assets assets;
  Scene s(assets.dir(), 640, 960);
  // A straight stroke 20 wide.
  auto straight = Line::make(s.root.get(), {100, 100}, {300, 100}, 20);
  straight->fill = {1, 0, 0, 1};
  // A sharp V: the outside of the turn must be filled, not notched.
  auto vee = Line::make(s.root.get(), {100, 300}, {200, 500}, 20);
  vee->append({300, 300});
  vee->fill = {0, 1, 0, 1};
  // A half-transparent gentle curve: overlapping pieces at the joins would show brighter.
  auto curve = Line::make(s.root.get(), {100, 700}, {200, 720}, 30);
  curve->append({300, 760});
  curve->append({400, 820});
  curve->fill = {1, 1, 1, 1};
  curve->alpha = 0.5f;
  // Moved with its group: points are in the line's own units.
  auto g = Group::make(s.root.get());
  g->x = 400;
  auto moved = Line::make(g.get(), {100, 100}, {100, 300}, 10);
  moved->fill = {0, 0, 1, 1};
  s.draw();

  EXPECT_TRUE(near(s.at(200, 92), kRed));
  EXPECT_TRUE(near(s.at(200, 108), kRed));
  EXPECT_TRUE(near(s.at(200, 115), kBlack));
  EXPECT_TRUE(near(s.at(200, 505), kGreen));  // just below the tip of the V
  EXPECT_TRUE(near(s.at(200, 450), kBlack));  // inside the V
  const Rgb joinA = s.at(200, 720), joinB = s.at(300, 760), mid = s.at(150, 710);
  EXPECT_TRUE(near(mid, {128, 128, 128}));
  EXPECT_TRUE(near(joinA, mid));
  EXPECT_TRUE(near(joinB, mid));
  EXPECT_TRUE(near(s.at(500, 200), kBlue));
  EXPECT_TRUE(near(s.at(100, 200), kBlack));
}

TEST(RenderPictures, ShownAtTheAskedSizeTintedAndCutIntoFrames) {
  Assets assets;
  assets.picture("images/bands.png", 4, 2, {kRed, kBlue});
  assets.picture("images/white.png", 2, 2, {kWhite});
  assets.picture("images/sheet.png", 12, 4, {kRed, kGreen, kBlue});
  Scene s(assets.dir());
  auto bands = Image::make(s.root.get(), "images/bands.png", 200, 100);
  bands->x = 160;
  bands->y = 100;
  auto tinted = Image::make(s.root.get(), "images/white.png", 100, 100);
  tinted->x = 480;
  tinted->y = 100;
  tinted->fill = Color::rgb255(255, 128, 0);
  auto sheet = Sprite::make(s.root.get(), "images/sheet.png", 100, 100, 3);
  sheet->x = 160;
  sheet->y = 400;
  sheet->setFrame(2);
  auto flipped = Image::make(s.root.get(), "images/bands.png", 200, 100);
  flipped->x = 480;
  flipped->y = 400;
  flipped->rotation = 180;  // turned half round: blue on the left
  s.draw();

  EXPECT_TRUE(near(s.at(80, 100), kRed));
  EXPECT_TRUE(near(s.at(240, 100), kBlue));
  EXPECT_TRUE(near(s.at(270, 100), kBlack));
  EXPECT_TRUE(near(s.at(480, 100), {255, 128, 0}));
  EXPECT_TRUE(near(s.at(130, 370), kGreen));
  EXPECT_TRUE(near(s.at(190, 430), kGreen));
  EXPECT_TRUE(near(s.at(400, 400), kBlue));
  EXPECT_TRUE(near(s.at(560, 400), kRed));

  sheet->setFrame(3);
  s.draw();
  EXPECT_TRUE(near(s.at(160, 400), kBlue));
}

TEST(RenderPictures, BigTurnedPicturesAreDrawnWhole) {
  // The software renderer cannot take a big picture turned as two triangles (the
  // 1500-unit star field turns behind the menus); it must still be drawn, whole.
  Assets assets;
  assets.picture("images/field.png", 1500, 1500, {kRed, kBlue});
  Scene s(assets.dir(), 640, 960);
  auto field = Image::make(s.root.get(), "images/field.png", 1500, 1500);
  field->x = 320;
  field->y = 480;
  // Mirrored, not turned: red on the right.
  field->xScale = -1;
  s.draw();
  EXPECT_TRUE(near(s.at(100, 480), kBlue));
  EXPECT_TRUE(near(s.at(540, 480), kRed));
  field->xScale = 1;
  for (float turn : {30.f, 123.f, 210.3f}) {
    field->rotation = turn;
    s.draw();
    // A point 200 units from the centre lies on the red (left) half exactly when its
    // offset, turned back into the picture, points left.
    for (auto [dx, dy] : {std::pair{0.f, -200.f}, {0.f, 200.f}, {-250.f, 0.f}, {250.f, 0.f}}) {
      const float rad = -turn * 3.14159265f / 180.f;
      const float localX = std::cos(rad) * dx - std::sin(rad) * dy;
      EXPECT_TRUE(near(s.at(320 + dx, 480 + dy), localX < 0 ? kRed : kBlue))
          << "turned " << turn << " at " << dx << ", " << dy;
    }
  }
}

TEST(RenderPictures, DoubleResolutionFromOnePointThreePixelsPerUnit) {
  Assets assets;
  assets.picture("images/pic.png", 8, 8, {kRed});
  assets.picture("images/pic@2x.png", 16, 16, {kGreen});
  assets.picture("images/plain.png", 8, 8, {kBlue});  // no "@2x" file
  struct Case {
    int w, h;
    int expectedSize;
    Rgb expectedColour;
  };
  const Case cases[] = {
      {640, 960, 8, kRed},
      {825, 1238, 8, kRed},      // 1.289 pixels per unit: the plain picture
      {832, 1248, 16, kGreen},   // 1.3 exactly
      {1080, 1920, 16, kGreen},
  };
  for (const auto& c : cases) {
    Scene s(assets.dir(), c.w, c.h);
    int w = 0, h = 0;
    ASSERT_TRUE(s.renderer.textureSize("images/pic.png", &w, &h));
    EXPECT_EQ(w, c.expectedSize) << c.w << "x" << c.h;
    EXPECT_EQ(h, c.expectedSize);
    auto img = Image::make(s.root.get(), "images/pic.png", 100, 100);
    img->x = 320;
    img->y = 480;
    auto plain = Image::make(s.root.get(), "images/plain.png", 100, 100);
    plain->x = 100;
    plain->y = 480;
    s.draw();
    EXPECT_TRUE(near(s.at(320, 480), c.expectedColour)) << c.w << "x" << c.h;
    EXPECT_TRUE(near(s.at(100, 480), kBlue)) << "falls back to the plain file";
    ASSERT_TRUE(s.renderer.textureSize("images/plain.png", &w, &h));
    EXPECT_EQ(w, 8);
  }
}

TEST(RenderPictures, AMissingPictureIsMagentaAndWarnsOnce) {
  Assets assets;
  Scene s(assets.dir());
  auto img = Image::make(s.root.get(), "images/nothere.png", 100, 100);
  img->x = 320;
  img->y = 480;
  loggedProblems().clear();
  s.draw();
  s.draw();
  EXPECT_TRUE(near(s.at(320, 480), kMagenta));
  const auto mentions = std::count_if(loggedProblems().begin(), loggedProblems().end(),
                                      [](const std::string& m) {
                                        return m.find("images/nothere.png") != std::string::npos;
                                      });
  EXPECT_EQ(mentions, 1);
  EXPECT_FALSE(s.renderer.textureSize("images/nothere.png", nullptr, nullptr));
}

TEST(RenderPictures, OpaqueCoverFadedOrTintedBlendBlankShowNothing) {
  // Every picture over a blue ground: an opaque one drawn plainly covers it (and is drawn
  // without blending); a fade, a tint or see-through pixels still blend; one with no
  // visible pixel shows nothing, one with a single visible pixel shows it.
  Assets assets;
  assets.picture("images/red.png", 4, 4, {kRed});
  assets.picture("images/halfred.png", 4, 4, {kRed}, 128);
  assets.picture("images/blank.png", 4, 4, {kRed}, 0);
  {
    fs::create_directories(fs::path(assets.dir()) / "images");
    SDL_Surface* dot = SDL_CreateRGBSurfaceWithFormat(0, 3, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(dot, nullptr, SDL_MapRGBA(dot->format, 0, 0, 0, 0));
    SDL_Rect middle{1, 0, 1, 1};
    SDL_FillRect(dot, &middle, SDL_MapRGBA(dot->format, 0, 255, 0, 255));
    ASSERT_EQ(IMG_SavePNG(dot, (fs::path(assets.dir()) / "images/dot.png").string().c_str()), 0);
    SDL_FreeSurface(dot);
  }
  struct Case {
    const char* what;
    const char* path;
    float alpha;
    Color tint;
    Rgb expected;
  };
  const Case cases[] = {
      {"opaque", "images/red.png", 1, Color{}, kRed},
      {"opaque, half faded", "images/red.png", 0.5f, Color{}, {128, 0, 127}},
      {"opaque, tinted", "images/red.png", 1, Color::rgb255(128, 255, 255), {128, 0, 0}},
      {"opaque, tint half see-through", "images/red.png", 1, Color{1, 1, 1, 0.5f}, {128, 0, 127}},
      {"half see-through pixels", "images/halfred.png", 1, Color{}, {128, 0, 127}},
      {"no visible pixel", "images/blank.png", 1, Color{}, kBlue},
      {"one visible pixel", "images/dot.png", 1, Color{}, kGreen},
  };
  for (const Case& c : cases) {
    Scene s(assets.dir());
    auto ground = RectShape::make(s.root.get(), 320, 480, 640, 960);
    ground->fill = Color::rgb255(0, 0, 255);
    auto pic = Image::make(s.root.get(), c.path, 300, 300);
    pic->x = 320;
    pic->y = 480;
    pic->alpha = c.alpha;
    pic->fill = c.tint;
    s.draw();
    EXPECT_TRUE(near(s.at(320, 480), c.expected)) << c.what;
    EXPECT_TRUE(near(s.at(100, 100), kBlue)) << c.what << ": outside the picture";
  }
}

TEST(RenderPictures, PicturesNobodyShowsAreLetGo) {
  Assets assets;
  assets.picture("images/a.png", 4, 4, {kRed});
  assets.picture("images/b.png", 4, 4, {kGreen});
  Scene s(assets.dir());
  auto a1 = Image::make(s.root.get(), "images/a.png", 100, 100);
  auto a2 = Sprite::make(s.root.get(), "images/a.png", 100, 100, 1);
  auto b = Image::make(s.root.get(), "images/b.png", 100, 100);
  b->x = 300;
  s.draw();
  EXPECT_TRUE(s.renderer.pictureLoaded("images/a.png"));
  EXPECT_TRUE(s.renderer.pictureLoaded("images/b.png"));

  a1->removeSelf();
  s.draw();
  EXPECT_TRUE(s.renderer.pictureLoaded("images/a.png")) << "the sprite still shows it";
  a2->removeSelf();
  s.draw();
  EXPECT_FALSE(s.renderer.pictureLoaded("images/a.png"));
  EXPECT_TRUE(s.renderer.pictureLoaded("images/b.png"));

  auto again = Image::make(s.root.get(), "images/a.png", 100, 100);
  again->x = 100;
  again->y = 100;
  s.draw();
  EXPECT_TRUE(near(s.at(100, 100), kRed)) << "shown again, loaded again";
  EXPECT_TRUE(near(s.at(300, 0), kGreen));
}

TEST(RenderPictures, PicturesShownAreLoadedAheadOfTheirFirstDrawOneAFrame) {
  Assets assets;
  for (const char* p : {"images/p1.png", "images/p2.png", "images/p3.png", "images/gone.png"})
    assets.picture(p, 4, 4, {kRed});
  Scene s(assets.dir());
  auto next = Group::make();  // a scene being built behind the loading screen, not drawn
  Image::make(next.get(), "images/p1.png", 50, 50);
  auto inner = Group::make(next.get());
  Sprite::make(inner.get(), "images/p2.png", 50, 50, 1);
  Image::make(inner.get(), "images/p3.png", 50, 50);
  Image::make(inner.get(), "images/p3.png", 50, 50);
  auto gone = Image::make(inner.get(), "images/gone.png", 50, 50);
  EXPECT_EQ(s.renderer.picturesToLoad(), 4u);
  s.draw();   // asked for; decoded on the loader's thread
  gone->removeSelf();  // nobody shows it any more: never made a texture of
  const std::vector<std::string> shown{"images/p1.png", "images/p2.png", "images/p3.png"};
  auto loaded = [&] {
    return std::count_if(shown.begin(), shown.end(),
                         [&](const std::string& p) { return s.renderer.pictureLoaded(p); });
  };
  // Frames with the loader given the time a window's frames give it.
  for (int frames = 0; frames < 5; ++frames) {
    const auto before = loaded();
    s.renderer.finishDecoding();
    s.draw();
    EXPECT_EQ(loaded() - before, frames < 3 ? 1 : 0) << "one picture made a frame";
  }
  for (const std::string& p : shown) EXPECT_TRUE(s.renderer.pictureLoaded(p)) << p;
  EXPECT_FALSE(s.renderer.pictureLoaded("images/gone.png"));
  EXPECT_EQ(s.renderer.picturesToLoad(), 0u);
  // Drawn, they show as pictures loaded at their first draw do.
  next->x = 100;
  next->y = 100;
  s.root->insert(next);
  s.draw();
  EXPECT_TRUE(near(s.at(100, 100), kRed));
}

TEST(RenderPictures, AMostlyEmptyTurnedPictureShowsAllItHas) {
  // A star field: a big picture, transparent but for small dots, some on the edges of the
  // tiles it is drawn through. Turned, every dot on the screen shows where it belongs.
  Assets assets;
  const int size = 1500;
  std::vector<std::pair<int, int>> dots;
  for (int y = 20; y < size; y += 137)
    for (int x = 15; x < size; x += 151) dots.push_back({x, y});
  dots.push_back({0, 0});
  dots.push_back({size - 6, size - 6});
  {
    fs::create_directories(fs::path(assets.dir()) / "images");
    SDL_Surface* field = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(field, nullptr, SDL_MapRGBA(field->format, 0, 0, 0, 0));
    for (auto [x, y] : dots) {
      SDL_Rect dot{x, y, 6, 6};
      SDL_FillRect(field, &dot, SDL_MapRGBA(field->format, 255, 0, 0, 255));
    }
    ASSERT_EQ(IMG_SavePNG(field, (fs::path(assets.dir()) / "images/field.png").string().c_str()), 0);
    SDL_FreeSurface(field);
  }
  Scene s(assets.dir(), 640, 960);
  auto field = Image::make(s.root.get(), "images/field.png", size, size);
  field->x = 320;
  field->y = 460;
  for (float turn : {0.3f, 33.f, 181.5f}) {
    field->rotation = turn;
    s.draw();
    int seen = 0;
    for (auto [x, y] : dots) {
      const Vec2 c = field->localToContent(x + 3.f - size / 2.f, y + 3.f - size / 2.f);
      if (c.x < 4 || c.y < 4 || c.x > 636 || c.y > 956) continue;
      ++seen;
      EXPECT_TRUE(near(s.at(c.x, c.y), kRed, 40)) << "turned " << turn << ", dot " << x << ", " << y;
      const Vec2 beside = field->localToContent(x + 3.f - size / 2.f + 40, y + 3.f - size / 2.f);
      if (beside.x < 0 || beside.y < 0 || beside.x >= 640 || beside.y >= 960) continue;  // off the screen
      EXPECT_TRUE(near(s.at(beside.x, beside.y), kBlack)) << "turned " << turn << ", beside " << x << ", " << y;
    }
    EXPECT_GT(seen, 20) << "turned " << turn;
  }
}

namespace {
/// Where the lit pixels of a horizontal band of the surface start and end (content x), and
/// the most green or blue any of them has.
struct Span {
  float left = 1e9f, right = -1e9f;
  int maxGreenBlue = 0;
  bool any() const { return right >= left; }
};
Span litSpan(Scene& s, float top, float bottom) {
  Span span;
  for (float y = top; y <= bottom; y += 1)
    for (float x = 0; x < 640; x += 1) {
      const Rgb p = s.at(x, y);
      if (p.r + p.g + p.b > 200) {
        span.left = std::min(span.left, x);
        span.right = std::max(span.right, x);
        span.maxGreenBlue = std::max({span.maxGreenBlue, p.g, p.b});
      }
    }
  return span;
}
}  // namespace

TEST(RenderText, DrawnInItsColourAndAlignedInItsBox) {
  Assets assets;
  Scene s(assets.dir(), 640, 960);
  ASSERT_TRUE(s.fonts.add("sans", kDejaVu));
  setTextFonts(&s.fonts);
  struct Case {
    Align align;
    float expectLeft, expectRight;  // where the lit pixels must start and end (content x)
  };
  auto probe = Text::make(nullptr, "Inkhole", "sans", 40);
  const float tw = probe->textWidth();
  ASSERT_GT(tw, 100);
  const Case cases[] = {
      {Align::Left, 120, 120 + tw},
      {Align::Center, 320 - tw / 2, 320 + tw / 2},
      {Align::Right, 520 - tw, 520},
  };
  for (const auto& c : cases) {
    s.root->clear();
    auto t = Text::make(s.root.get(), "Inkhole", "sans", 40, 400, c.align);
    t->x = 320;
    t->y = 300;
    t->fill = {1, 0, 0, 1};
    s.draw();
    const Span span = litSpan(s, 280, 320);
    ASSERT_TRUE(span.any());
    EXPECT_NEAR(span.left, c.expectLeft, 6) << static_cast<int>(c.align);
    EXPECT_NEAR(span.right, c.expectRight, 6) << static_cast<int>(c.align);
    EXPECT_EQ(span.maxGreenBlue, 0) << "a red text has nothing but red in it";
  }
  // An unknown font draws nothing and does not crash; an empty text neither.
  s.root->clear();
  Text::make(s.root.get(), "x", "no such font", 40)->x = 320;
  Text::make(s.root.get(), "", "sans", 40)->x = 320;
  s.draw();
  EXPECT_FALSE(litSpan(s, 0, 40).any());
  setTextFonts(nullptr);
}

TEST(RenderText, TurnsWithItsObject) {
  Assets assets;
  Scene s(assets.dir(), 640, 960);
  ASSERT_TRUE(s.fonts.add("sans", kDejaVu));
  setTextFonts(&s.fonts);
  auto t = Text::make(s.root.get(), "Inkhole", "sans", 100);
  t->x = 320;
  t->y = 480;
  t->rotation = 90;  // reads downwards
  const float tw = t->textWidth(), th = t->height();
  s.draw();
  float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
  for (float y = 0; y < 960; y += 2)
    for (float x = 0; x < 640; x += 2) {
      const Rgb p = s.at(x, y);
      if (p.r + p.g + p.b > 300) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
  EXPECT_GE(left, 320 - th / 2 - 2);
  EXPECT_LE(right, 320 + th / 2 + 2);
  EXPECT_NEAR(top, 480 - tw / 2, 16);  // the "I" stands a little in from its edge
  EXPECT_NEAR(bottom, 480 + tw / 2, 16);
  setTextFonts(nullptr);
}

TEST(RenderScreenshot, SavesWhatWasDrawn) {
  Assets assets;
  Scene s(assets.dir());
  auto r = RectShape::make(s.root.get(), 160, 480, 320, 960);
  r->fill = {0, 1, 0, 1};
  s.draw();
  const std::string path = assets.dir() + "/shot.png";
  ASSERT_TRUE(s.renderer.screenshot(path));
  SDL_Surface* shot = IMG_Load(path.c_str());
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->w, 320);
  EXPECT_EQ(shot->h, 480);
  EXPECT_TRUE(near(pixelOf(shot, 40, 240), kGreen));
  EXPECT_TRUE(near(pixelOf(shot, 280, 240), kBlack));
  SDL_FreeSurface(shot);
  EXPECT_FALSE(s.renderer.screenshot("/nonexistent-dir/shot.png"));
}

// ---- Static art ---------------------------------------------------------------------------
//
// Two identical trees change in step: in one the stroke layer is static art (drawn from its
// kept picture), in the other it is drawn directly. After every change both are rendered
// and must match pixel for pixel: a kept picture that missed a change shows at once.

namespace {

/// The pixels of a headless renderer's last frame.
std::vector<Uint32> pixelsOf(Renderer& r) {
  SDL_Surface* s = r.surface();
  std::vector<Uint32> out(static_cast<size_t>(s->w) * s->h);
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y)
    std::memcpy(&out[static_cast<size_t>(y) * s->w], static_cast<Uint8*>(s->pixels) + y * s->pitch,
                static_cast<size_t>(s->w) * 4);
  SDL_UnlockSurface(s);
  return out;
}

/// A level-like tree: a backdrop, a stroke layer of strokes (each a group of segments and
/// joint discs, as the game draws them) and something on top.
struct StrokeTree {
  std::shared_ptr<Group> root, view, lines;
  StrokeTree(bool staticArt) : root(Group::make()) {
    view = Group::make(root.get());
    auto backdrop = RectShape::make(view.get(), 320, 480, 640, 960);
    backdrop->fill = Color::rgb255(30, 40, 90);
    lines = Group::make(view.get());
    lines->setStaticArt(staticArt);
    auto top = Circle::make(view.get(), 600, 40, 30);  // above the strokes
    top->fill = Color::rgb255(250, 200, 40);
  }
  Group& stroke(size_t i) { return static_cast<Group&>(*lines->child(i)); }
  void begin() { Group::make(lines.get()); }
  void segment(Vec2 a, Vec2 b, Color c) {
    Group& s = static_cast<Group&>(*lines->children().back());
    auto seg = Line::make(&s, a, b, 12);
    seg->fill = c;
    auto disc = Circle::make(&s, b.x, b.y, 6);
    disc->fill = c;
  }
};

struct StaticArtPair {
  Fonts fonts;
  Assets assets;
  Renderer kept, direct;
  StrokeTree a{true}, b{false};
  StaticArtPair(int w = 320, int h = 480)
      : kept(ScreenConfig{w, h, true, "kept"}, assets.dir(), fonts),
        direct(ScreenConfig{w, h, true, "direct"}, assets.dir(), fonts) {}
  template <class F>
  void both(F change) {
    change(a);
    change(b);
  }
  /// Renders both; true when they match.
  ::testing::AssertionResult same(const std::string& step) {
    kept.render(*a.root);
    direct.render(*b.root);
    const auto p = pixelsOf(kept), q = pixelsOf(direct);
    long differ = 0;
    for (size_t i = 0; i < p.size(); ++i) differ += p[i] != q[i];
    if (differ == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << step << ": " << differ << " pixels differ";
  }
  /// Draws one stroke of n segments, a frame after each, as a finger would.
  void drawStroke(Vec2 from, Vec2 step, int n, Color c, const std::string& what) {
    both([](StrokeTree& t) { t.begin(); });
    EXPECT_TRUE(same(what + " begun"));
    Vec2 p = from;
    for (int k = 0; k < n; ++k) {
      const Vec2 q{p.x + step.x, p.y + step.y + ((k % 3) - 1) * 4.f};
      both([&](StrokeTree& t) { t.segment(p, q, c); });
      EXPECT_TRUE(same(what + " segment " + std::to_string(k)));
      p = q;
    }
  }
};

const Color kOrange = Color::rgb255(255, 120, 40), kCyan = Color::rgb255(0, 230, 255);

}  // namespace

TEST(RenderStaticArt, EveryChangeShowsInTheNextFrame) {
  StaticArtPair s;
  EXPECT_TRUE(s.same("empty"));
  s.drawStroke({40, 300}, {9, 5}, 30, kOrange, "first stroke");
  s.drawStroke({600, 200}, {-8, 12}, 30, kCyan, "second stroke, crossing the first");
  EXPECT_GT(s.kept.staticArtCounts().extended, 50) << "segments are appended, not redrawn";
  EXPECT_TRUE(s.same("nothing changed"));
  EXPECT_GT(s.kept.staticArtCounts().reused, 0);

  struct Step {
    const char* what;
    std::function<void(StrokeTree&)> change;
  };
  const Step steps[] = {
      {"undo: the newest stroke taken away", [](StrokeTree& t) { t.lines->children().back()->removeSelf(); }},
      {"a stroke drawn again", [](StrokeTree& t) {
         t.begin();
         t.segment({100, 700}, {300, 650}, kCyan);
       }},
      {"an old segment recoloured", [](StrokeTree& t) { t.stroke(0).child(4)->fill = kCyan; }},
      {"the newest segment recoloured", [](StrokeTree& t) {
         t.lines->children().back()->removeSelf();  // the stroke of one segment
         Group& s = t.stroke(0);
         s.child(s.numChildren() - 2)->fill = Color::rgb255(0, 255, 0);
         s.child(s.numChildren() - 1)->fill = Color::rgb255(0, 255, 0);
       }},
      {"a segment appended to a stroke that is not the newest", [](StrokeTree& t) {
         t.begin();
         t.segment({100, 800}, {200, 820}, kCyan);
         auto seg = Line::make(&t.stroke(0), {40, 300}, {20, 600}, 12);
         seg->fill = kOrange;
       }},
      {"a segment put under the others", [](StrokeTree& t) {
         auto seg = Line::make(nullptr, {10, 310}, {300, 320}, 30);
         seg->fill = Color::rgb255(255, 255, 255);
         t.stroke(0).insert(0, seg);
       }},
      {"the newest segment lengthened", [](StrokeTree& t) {
         Group& s = t.stroke(1);
         static_cast<Line&>(*s.child(0)).append({250, 900});
       }},
      {"a stroke hidden", [](StrokeTree& t) { t.stroke(0).isVisible = false; }},
      {"a stroke shown again", [](StrokeTree& t) { t.stroke(0).isVisible = true; }},
      {"a stroke made faint", [](StrokeTree& t) { t.stroke(0).alpha = 0.4f; }},
      {"a stroke made opaque again", [](StrokeTree& t) { t.stroke(0).alpha = 1; }},
      {"a stroke moved", [](StrokeTree& t) { t.stroke(0).x = 25; }},
      {"a segment widened", [](StrokeTree& t) { static_cast<Line&>(*t.stroke(0).child(2)).strokeWidth = 30; }},
      {"a joint grown", [](StrokeTree& t) { static_cast<Circle&>(*t.stroke(0).child(3)).radius = 20; }},
      {"the stroke layer hidden (pause)", [](StrokeTree& t) { t.lines->alpha = 0; }},
      {"the stroke layer shown", [](StrokeTree& t) { t.lines->alpha = 1; }},
      {"the stroke layer half faded", [](StrokeTree& t) { t.lines->alpha = 0.5f; }},
      {"the stroke layer back", [](StrokeTree& t) { t.lines->alpha = 1; }},
      {"the view slid", [](StrokeTree& t) { t.view->x = -37.5f; }},
      {"the view turned", [](StrokeTree& t) { t.view->rotation = 3; }},
      {"the view back", [](StrokeTree& t) {
         t.view->x = 0;
         t.view->rotation = 0;
       }},
      {"a see-through segment", [](StrokeTree& t) {
         t.begin();
         t.segment({50, 500}, {600, 520}, Color{1, 1, 1, 0.5f});
       }},
      {"a see-through segment appended", [](StrokeTree& t) { t.segment({600, 520}, {50, 560}, Color{1, 1, 1, 0.5f}); }},
      {"the see-through stroke taken away", [](StrokeTree& t) { t.lines->children().back()->removeSelf(); }},
      {"a stroke appended after that", [](StrokeTree& t) {
         t.begin();
         t.segment({300, 100}, {320, 900}, kOrange);
       }},
      {"every stroke cleared", [](StrokeTree& t) { t.lines->clear(); }},
      {"a first stroke again", [](StrokeTree& t) {
         t.begin();
         t.segment({100, 100}, {500, 900}, kOrange);
       }},
  };
  for (const Step& step : steps) {
    s.both(step.change);
    EXPECT_TRUE(s.same(step.what));
    EXPECT_TRUE(s.same(std::string(step.what) + ", a frame later"));
  }
  const auto& n = s.kept.staticArtCounts();
  EXPECT_GT(n.redrawn + n.mended, 10) << "changes are drawn into the kept picture";
  EXPECT_GT(n.mended, 0) << "where only some strokes changed, only their pixels are drawn anew";
  EXPECT_GT(n.direct, 0) << "see-through or faded art is drawn directly";
}

TEST(RenderStaticArt, UndoRestartAndTheLayerShownAgainDrawOnlyWhatChanged) {
  // However many strokes there are, taking the newest away (undo), taking all away
  // (restart) or showing the layer again after the pause menu draws only the pixels that
  // changed, never the whole layer.
  StaticArtPair s;
  s.drawStroke({40, 300}, {9, 5}, 20, kOrange, "first stroke");
  s.drawStroke({600, 200}, {-8, 12}, 20, kCyan, "second stroke, crossing the first");
  s.drawStroke({100, 250}, {10, 8}, 20, kOrange, "third stroke, crossing both");
  const auto before = s.kept.staticArtCounts();
  struct Step {
    const char* what;
    std::function<void(StrokeTree&)> change;
  };
  const Step steps[] = {
      {"undo", [](StrokeTree& t) { t.lines->children().back()->removeSelf(); }},
      {"the layer hidden (pause)", [](StrokeTree& t) { t.lines->alpha = 0; }},
      {"the layer shown again", [](StrokeTree& t) { t.lines->alpha = 1; }},
      {"undo again", [](StrokeTree& t) { t.lines->children().back()->removeSelf(); }},
      {"a stroke drawn after the undo", [](StrokeTree& t) {
         t.begin();
         t.segment({300, 100}, {320, 900}, kCyan);
       }},
      {"the oldest stroke taken away", [](StrokeTree& t) { t.lines->child(0)->removeSelf(); }},
      {"restart: every stroke cleared", [](StrokeTree& t) { t.lines->clear(); }},
  };
  for (const Step& step : steps) {
    s.both(step.change);
    EXPECT_TRUE(s.same(step.what));
    EXPECT_TRUE(s.same(std::string(step.what) + ", a frame later"));
  }
  const auto& after = s.kept.staticArtCounts();
  EXPECT_EQ(after.redrawn, before.redrawn) << "no step draws the whole layer anew";
  EXPECT_EQ(after.restored - before.restored, 2) << "each undo brings back the picture kept before its stroke";
  EXPECT_EQ(after.mended - before.mended, 2) << "the oldest stroke and the restart";
}

TEST(RenderStaticArt, UndoneStrokesComeBackFromThePicturesKeptBeforeThem) {
  // The layer as it was before each of the newest strokes began is kept, so an undo is one
  // copy however much the stroke covered; older undos mend, as does anything that changed
  // a kept picture's strokes since.
  StaticArtPair s;
  for (int k = 0; k < 5; ++k)
    s.drawStroke({40.f + 20 * k, 100.f + 150 * k}, {20, 3}, 25, k % 2 ? kCyan : kOrange,
                 "stroke " + std::to_string(k + 1));
  const auto before = s.kept.staticArtCounts();
  for (int k = 5; k > 0; --k) {
    s.both([](StrokeTree& t) { t.lines->children().back()->removeSelf(); });
    EXPECT_TRUE(s.same("undo of stroke " + std::to_string(k)));
  }
  auto after = s.kept.staticArtCounts();
  EXPECT_EQ(after.restored - before.restored, 3) << "the three newest strokes' pictures are kept";
  EXPECT_EQ(after.mended - before.mended, 2);
  EXPECT_EQ(after.redrawn, before.redrawn);

  // A kept picture no longer matches once a stroke under it changed, or once the undo
  // and a new stroke come in the same frame.
  s.drawStroke({40, 300}, {9, 5}, 20, kOrange, "first stroke again");
  s.drawStroke({600, 200}, {-8, 12}, 20, kCyan, "second stroke again");
  s.both([](StrokeTree& t) { t.stroke(0).child(3)->fill = kCyan; });
  EXPECT_TRUE(s.same("the first stroke recoloured"));
  s.both([](StrokeTree& t) { t.lines->children().back()->removeSelf(); });
  EXPECT_TRUE(s.same("undo after the first stroke changed"));
  s.drawStroke({100, 700}, {10, -4}, 20, kOrange, "a stroke after that");
  s.both([](StrokeTree& t) {
    t.lines->children().back()->removeSelf();
    t.begin();
    t.segment({50, 50}, {600, 900}, kCyan);
  });
  EXPECT_TRUE(s.same("an undo and a new stroke in one frame"));
  s.both([](StrokeTree& t) { t.lines->children().back()->removeSelf(); });
  EXPECT_TRUE(s.same("that stroke undone"));
  after = s.kept.staticArtCounts();
  EXPECT_EQ(after.restored - before.restored, 4) << "only the last undo finds its picture";
}

TEST(RenderStaticArt, LetterboxedAndDoubleResolutionScreens) {
  for (auto [w, h] : {std::pair{640, 960}, {1280, 1920}, {450, 800}, {600, 600}}) {
    StaticArtPair s(w, h);
    const std::string screen = std::to_string(w) + "x" + std::to_string(h);
    s.drawStroke({40, 300}, {9, 5}, 20, kOrange, screen + " first stroke");
    s.drawStroke({600, -60}, {-9, 30}, 20, kCyan, screen + " a stroke reaching into the band");
    s.both([](StrokeTree& t) { t.lines->children().back()->removeSelf(); });
    EXPECT_TRUE(s.same(screen + " undo"));
  }
}

TEST(RenderStaticArt, ANewScreenSizeShowsAtOnce) {
  // The kept picture belongs to the screen it was drawn for: a renderer whose output grows
  // (a window made bigger) draws the art anew at the new size in the very next frame.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  {
    Fonts fonts;
    Assets assets;
    Renderer r(ScreenConfig{320, 480, false, "resized"}, assets.dir(), fonts);
    ASSERT_TRUE(r.ok());
    StrokeTree t(true);
    t.begin();
    t.segment({100, 300}, {500, 700}, kOrange);
    r.render(*t.root);
    const long before = r.staticArtCounts().redrawn;
    SDL_SetWindowSize(SDL_RenderGetWindow(r.raw()), 400, 600);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r.raw(), &w, &h);
    if (w != 400) GTEST_SKIP() << "this video driver does not resize windows";
    r.render(*t.root);
    EXPECT_EQ(r.staticArtCounts().redrawn, before + 1);
    EXPECT_EQ(r.staticArtCounts().reused, 0);
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
