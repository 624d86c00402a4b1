// The engine demo scene, rendered headless and compared with its golden picture; and the
// same run twice gives the same trace and the same picture.
//
// The demo (examples/demo) uses only the engine: the engine's tests need no game library
// and no game asset (the pictures below are made by the test).
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>

#include "demo/DemoScene.h"
#include "engine/Runtime.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

const fs::path kGolden = fs::path(INKHOLE_TEST_DIR) / "golden" / "demo.png";

// Writes a small picture whose colour at (x, y) comes from `colour`.
void writePicture(const fs::path& path, int w, int h, const std::function<SDL_Color(int, int)>& colour) {
  fs::create_directories(path.parent_path());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(s, nullptr);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      SDL_Color c = colour(x, y);
      auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
      p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    }
  ASSERT_EQ(IMG_SavePNG(s, path.string().c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(s);
}

// The three pictures the demo looks for, drawn by hand.
void writeDemoPictures(const fs::path& assets) {
  writePicture(assets / "images/main/mbg.png", 38, 58, [](int, int y) {
    return SDL_Color{static_cast<uint8_t>(20 + y), 30, static_cast<uint8_t>(90 + y * 2), 255};
  });
  // Two frames side by side: normal (light) and pressed (dark), each with a border.
  writePicture(assets / "images/back.png", 62, 20, [](int x, int y) {
    bool pressed = x >= 31;
    int fx = x % 31;
    bool border = fx < 2 || fx > 28 || y < 2 || y > 17;
    if (border) return SDL_Color{255, 255, 255, 255};
    return pressed ? SDL_Color{30, 80, 40, 255} : SDL_Color{110, 210, 120, 255};
  });
  writePicture(assets / "images/bigblackhole.png", 50, 45, [](int x, int y) {
    float dx = (x - 24.5f) / 25, dy = (y - 22) / 22.5f, r = std::sqrt(dx * dx + dy * dy);
    if (r > 1) return SDL_Color{0, 0, 0, 0};
    if (r > 0.6f) return SDL_Color{static_cast<uint8_t>(120 + 100 * dx), 60, 200, 255};
    return x > 24 ? SDL_Color{0, 0, 0, 255} : SDL_Color{40, 0, 60, 255};
  });
}

struct DemoRun {
  fs::path dir;
  std::unique_ptr<Runtime> rt;

  explicit DemoRun(const std::string& tag) {
    dir = fs::temp_directory_path() / ("inkhole-demo-" + tag + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    writeDemoPictures(dir / "assets");
    RuntimeConfig c;
    c.headless = true;
    c.assetsDir = (dir / "assets").string();
    c.dataDir = (dir / "data").string();
    rt = std::make_unique<Runtime>(c);
    rt->trace().keepInMemory = true;
    rt->scenes().registerScene("demo", [] { return std::make_unique<demo::DemoScene>(); });
    rt->scenes().gotoScene("demo");
  }
  ~DemoRun() {
    rt.reset();
    fs::remove_all(dir);
  }
  demo::DemoScene& demo() { return *static_cast<demo::DemoScene*>(rt->scenes().find("demo")); }
  // 60 frames: the ball starts again after a press and lands on the stroke; the button is
  // held down at the end.
  void play() {
    rt->frames(10);
    rt->queueTouch(TouchPhase::Began, 90, 880);
    rt->queueTouch(TouchPhase::Ended, 92, 878);  // a press: the ball starts again
    rt->frames(45);
    rt->queueTouch(TouchPhase::Began, 90, 880);  // held: the pressed look shows
    rt->frames(5);
  }
};

SDL_Surface* loadRgba(const fs::path& p) {
  SDL_Surface* raw = IMG_Load(p.string().c_str());
  if (!raw) return nullptr;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  return s;
}

struct Difference {
  double meanAbs = 0;     // per channel, 0..255
  double farShare = 0;    // share of pixels with a channel off by more than 24
  bool sameSize = false;
};

Difference compare(SDL_Surface* a, SDL_Surface* b) {
  Difference d;
  if (!a || !b || a->w != b->w || a->h != b->h) return d;
  d.sameSize = true;
  double sum = 0;
  long far = 0;
  for (int y = 0; y < a->h; ++y) {
    auto* pa = static_cast<uint8_t*>(a->pixels) + y * a->pitch;
    auto* pb = static_cast<uint8_t*>(b->pixels) + y * b->pitch;
    for (int x = 0; x < a->w; ++x) {
      int worst = 0;
      for (int k = 0; k < 4; ++k) {
        int diff = std::abs(pa[x * 4 + k] - pb[x * 4 + k]);
        sum += diff;
        worst = std::max(worst, diff);
      }
      if (worst > 24) ++far;
    }
  }
  d.meanAbs = sum / (4.0 * a->w * a->h);
  d.farShare = static_cast<double>(far) / (a->w * a->h);
  return d;
}

TEST(DemoGolden, TheDemoLooksAsItsGoldenPicture) {
  DemoRun run("golden");
  run.play();
  EXPECT_EQ(run.demo().presses(), 1);
  fs::path shot = run.dir / "demo.png";
  ASSERT_TRUE(run.rt->screenshot(shot.string()));
  if (std::getenv("INKHOLE_UPDATE_GOLDEN")) {
    fs::create_directories(kGolden.parent_path());
    fs::copy_file(shot, kGolden, fs::copy_options::overwrite_existing);
    GTEST_SKIP() << "golden picture written to " << kGolden;
  }
  SDL_Surface* actual = loadRgba(shot);
  SDL_Surface* golden = loadRgba(kGolden);
  ASSERT_NE(golden, nullptr) << "no golden picture at " << kGolden
                             << " (INKHOLE_UPDATE_GOLDEN=1 writes it)";
  Difference d = compare(actual, golden);
  bool ok = d.sameSize && d.meanAbs < 1.0 && d.farShare < 0.002;
  if (!ok) {
    fs::path keep = fs::temp_directory_path() / "inkhole-demo-actual.png";
    fs::copy_file(shot, keep, fs::copy_options::overwrite_existing);
    ADD_FAILURE() << "the demo differs from " << kGolden << ": mean " << d.meanAbs << ", far pixels "
                  << d.farShare * 100 << "%; this run's picture is at " << keep;
  }
  SDL_FreeSurface(actual);
  SDL_FreeSurface(golden);
}

TEST(DemoGolden, TheSameRunGivesTheSameTraceAndPicture) {
  std::vector<nlohmann::json> traces[2];
  SDL_Surface* pictures[2] = {};
  Vec2 ball[2];
  for (int i = 0; i < 2; ++i) {
    DemoRun run("repeat" + std::to_string(i));
    run.play();
    run.rt->audio().play(run.rt->audio().loadSound("sound/button.wav"));
    traces[i] = run.rt->trace().lines();
    ball[i] = {run.demo().ball()->x, run.demo().ball()->y};
    fs::path shot = run.dir / "shot.png";
    ASSERT_TRUE(run.rt->screenshot(shot.string()));
    pictures[i] = loadRgba(shot);
  }
  EXPECT_EQ(traces[0], traces[1]);
  EXPECT_FALSE(traces[0].empty());
  EXPECT_EQ(ball[0].x, ball[1].x);
  EXPECT_EQ(ball[0].y, ball[1].y);
  Difference d = compare(pictures[0], pictures[1]);
  EXPECT_TRUE(d.sameSize);
  EXPECT_EQ(d.meanAbs, 0.0);
  SDL_FreeSurface(pictures[0]);
  SDL_FreeSurface(pictures[1]);
}

TEST(DemoGolden, TheButtonActsOnAHeldReleaseOnly) {
  DemoRun run("button");
  run.rt->frames(30);
  auto* sprite = dynamic_cast<Sprite*>(run.demo().button());
  ASSERT_NE(sprite, nullptr);  // the picture exists, so the button is the two-frame sprite
  float restY = run.demo().ball()->y;
  EXPECT_GT(restY, demo::DemoScene::kBallStartY + 100);

  struct Step {
    TouchPhase phase;
    float x, y;
    int frame;     // the sprite frame after it
    int presses;
  };
  // Pressed, slid out of the box (given up), back over it and released: no act.
  const Step slideOut[] = {{TouchPhase::Began, 90, 880, 2, 0},
                           {TouchPhase::Moved, 250, 880, 1, 0},
                           {TouchPhase::Moved, 90, 880, 1, 0},
                           {TouchPhase::Ended, 90, 880, 1, 0}};
  // Pressed and released inside: acts once.
  const Step press[] = {{TouchPhase::Began, 40, 840, 2, 0}, {TouchPhase::Moved, 60, 870, 2, 0},
                        {TouchPhase::Ended, 60, 870, 1, 1}};
  for (auto steps : {std::vector<Step>(std::begin(slideOut), std::end(slideOut)),
                     std::vector<Step>(std::begin(press), std::end(press))}) {
    for (const Step& s : steps) {
      run.rt->queueTouch(s.phase, s.x, s.y);
      run.rt->frame();
      EXPECT_EQ(sprite->frame(), s.frame) << toString(s.phase) << " at " << s.x << "," << s.y;
      EXPECT_EQ(run.demo().presses(), s.presses);
    }
  }
  // The act put the ball back at the top.
  EXPECT_LT(run.demo().ball()->y, demo::DemoScene::kBallStartY + 10);
}

}  // namespace
