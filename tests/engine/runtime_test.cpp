// The runtime: the order of a frame, the virtual clock, the visible area, the trace and
// the tear-down.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include <SDL.h>

#include "engine/Runtime.h"

using namespace engine;

namespace {

// Works only inside a running test, because the name of the current test goes into the path. With
// that name, the tag and the process id, two test processes running at once never write into the
// same directory.
std::filesystem::path tempDir(const std::string& what) {
  auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  auto dir = std::filesystem::temp_directory_path() /
             ("inkhole-runtime-" + what + "-" + info->name() + "-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  return dir;
}

// The base configuration for every test here: no rendering, and data kept under the given
// directory. A test that needs a window, a trace file or another screen size changes the returned
// copy before building its Runtime, which takes the configuration in its constructor.
RuntimeConfig quiet(const std::filesystem::path& dataDir) {
  RuntimeConfig c;
  c.render = false;
  c.dataDir = dataDir.string();
  return c;
}

// A scene that does nothing but append a line to a borrowed list for each show phase. The list is
// held by reference, so it must be alive whenever show runs.
class Logged : public Scene {
 public:
  explicit Logged(std::vector<std::string>& log) : log_(log) {}
  void show(Phase p) override { log_.push_back(std::string("scene show ") + toString(p)); }

 private:
  std::vector<std::string>& log_;
};

// Sets only the shape; every other fixture property keeps its default.
FixtureDef ballDef(float radius) {
  FixtureDef d;
  d.shape = CircleShape{radius};
  return d;
}

TEST(Runtime, AFrameRunsInputScenesTimersTweensListenersThenPhysics) {
  auto dir = tempDir("order");
  Runtime rt(quiet(dir));
  std::vector<std::string> log;
  auto box = RectShape::make(&rt.stage(), 100, 100, 10, 10);
  // A fade from 1 to 0 over 1000 ms. One frame lasts 1000/30 ms, so a single step leaves alpha at
  // 1 - 1/30 = 0.966667, the figure expected below.
  rt.tweens().to(box, {.alpha = 0.f}, {.time = 1000});
  auto ball = Circle::make(&rt.stage(), 300, 100, 10);
  // addBody answers with an error text, and an empty one means the body was accepted. Without the
  // body the ball could not fall and the last check would mean nothing.
  ASSERT_EQ(rt.physics().addBody(*ball, BodyType::Dynamic, {ballDef(10)}), "");
  rt.physics().setGravity(0, 15);
  rt.physics().start();
  // Reads the live objects at the moment of the call, so each log line shows whether tweens and
  // physics had already moved them. An unchanged alpha means before the tweens, an unchanged y
  // means before physics.
  auto state = [&] { return " alpha " + std::to_string(box->alpha) + " y " + std::to_string(ball->y); };

  rt.touch().addListener([&](const TouchEvent& e) {
    log.push_back(std::string("touch ") + toString(e.phase) + state());
    return true;
  });
  rt.system().addListener([&](SystemEventType) { log.push_back("suspend"); });
  rt.scenes().registerScene("s", [&] { return std::make_unique<Logged>(log); });
  // A delay of 0 is due in the very first frame, which lets the timer step take its place in the
  // order.
  rt.timers().after(0, [&] { log.push_back("timer" + state()); });
  rt.addFrameListener([&] { log.push_back("listener" + state()); });
  rt.queueTouch(TouchPhase::Began, 5, 5);
  rt.queueSuspend();
  // The scene change is only requested here. It is carried out inside the frame, after the queued
  // touch and the suspend have been delivered, as the expected order shows.
  rt.scenes().gotoScene("s");
  rt.frame();
  log.push_back("after" + state());

  const std::string before = " alpha 1.000000 y 100.000000";
  const std::string tweened = " alpha 0.966667 y 100.000000";
  const std::vector<std::string> expected = {
      "touch began" + before,
      "suspend",
      "touch cancelled" + before,  // the scene change cancels the touch held over it
      "scene show will",
      "scene show did",
      "timer" + before,
      "listener" + tweened,  // tweens moved after the timers, physics not yet
  };
  // Has to stop the test on a mismatch, since the next lines take end() - 1 and back(), which need
  // a list that is not empty. The extra entry is the "after" line.
  ASSERT_EQ(log.size(), expected.size() + 1);
  EXPECT_EQ(std::vector<std::string>(log.begin(), log.end() - 1), expected);
  EXPECT_GT(ball->y, 100.f);  // physics stepped after the listeners
  EXPECT_EQ(log.back(), "after alpha 0.966667 y " + std::to_string(ball->y));
}

TEST(Runtime, VirtualTimeIsExactAndTimersKeepIt) {
  auto dir = tempDir("clock");
  Runtime rt(quiet(dir));
  long firedAt = -1;
  rt.timers().after(3000, [&] { firedAt = rt.frameNumber(); });
  int64_t s0 = rt.system().clock().nowSeconds();
  // 89 frames reach 2966.7 ms, just short of the timer's 3000; the 90th lands on it.
  rt.frames(89);
  EXPECT_EQ(firedAt, -1);
  rt.frame();
  EXPECT_EQ(firedAt, 90);
  EXPECT_EQ(rt.nowMs(), 3000.0);
  // 30 frames a second for 600 seconds is 18000 frames, less the 90 already run. The comparison
  // below is exact, so adding up a rounded frame length would risk failing it.
  rt.frames(30 * 60 * 10 - 90);  // ten minutes later: no drift
  EXPECT_EQ(rt.nowMs(), 600000.0);
  // Headless runs count whole seconds on the virtual clock.
  EXPECT_EQ(rt.system().clock().nowSeconds() - s0, 600);
}

TEST(Runtime, VisibleAreaFollowsTheScreenShape) {
  struct Case {
    int w, h;
    float width, height, left, top;
  };
  // The scale is the smaller of w/640 and h/960, so the whole content fits, and the origin is
  // minus half the surplus. For 750x1334 the scale is 750/640 = 1.171875, the visible height
  // 1334/1.171875 = 1138.3467, and the top -(1138.3467 - 960)/2 = -89.1733.
  const Case cases[] = {
      {640, 960, 640, 960, 0, 0},           // the content shape
      {320, 480, 640, 960, 0, 0},           // same shape, smaller
      {640, 1136, 640, 1136, 0, -88},       // taller: bars above and below
      {1280, 960, 1280, 960, -320, 0},      // wider: bars left and right
      {750, 1334, 640, 1138.3467f, 0, -89.1733f},
  };
  auto dir = tempDir("screen");
  for (const Case& c : cases) {
    RuntimeConfig cfg = quiet(dir);
    cfg.screenWidth = c.w;
    cfg.screenHeight = c.h;
    // Built inside the loop so that each runtime is gone before the next one starts.
    Runtime rt(cfg);
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    EXPECT_NEAR(rt.actualContentWidth(), c.width, 0.01);
    EXPECT_NEAR(rt.actualContentHeight(), c.height, 0.01);
    EXPECT_NEAR(rt.screenOriginX(), c.left, 0.01);
    EXPECT_NEAR(rt.screenOriginY(), c.top, 0.01);
  }
}

TEST(Runtime, TheTraceHoldsScenePhasesSoundsWritesAndTouchesByFrame) {
  auto dir = tempDir("trace");
  RuntimeConfig cfg = quiet(dir);
  cfg.tracePath = (dir / "trace.jsonl").string();
  std::vector<std::string> unused;
  {
    // The inner scope ends the runtime before the trace file is opened for reading.
    Runtime rt(cfg);
    rt.scenes().registerScene("s", [&] { return std::make_unique<Logged>(unused); });
    // An empty first frame, so the scene change and the touch below are traced under frame 2 and
    // not under the first number.
    rt.frame();
    rt.scenes().gotoScene("s");
    rt.queueTouch(TouchPhase::Began, 1.5f, 2);
    rt.frame();
    // Calls made between two frames carry the number of the frame that ran last, which is why the
    // stop and the write are expected under 2.
    rt.audio().play(rt.audio().loadSound("sound/none.wav"));
    rt.audio().stopAll();
    ASSERT_TRUE(rt.storage().write("options.json", "{}"));
    rt.frame();
  }
  std::ifstream in(cfg.tracePath);
  std::vector<nlohmann::json> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(nlohmann::json::parse(l));
  // Matches a line when it has the given frame and every key of part with an equal value. Other
  // keys in the line are ignored, so the trace may gain fields without breaking these checks.
  auto has = [&](long frame, const nlohmann::json& part) {
    for (auto& l : lines) {
      if (l["frame"] != frame) continue;
      bool all = true;
      for (auto it = part.begin(); it != part.end(); ++it) all = all && l.contains(it.key()) && l[it.key()] == *it;
      if (all) return true;
    }
    return false;
  };
  EXPECT_TRUE(has(2, {{"event", "touch"}, {"phase", "began"}, {"x", 1.5}, {"y", 2}}));
  EXPECT_TRUE(has(2, {{"event", "scene"}, {"scene", "s"}, {"call", "load"}}));
  EXPECT_TRUE(has(2, {{"event", "scene"}, {"scene", "s"}, {"call", "show"}, {"phase", "will"}}));
  EXPECT_TRUE(has(2, {{"event", "scene"}, {"scene", "s"}, {"call", "show"}, {"phase", "did"}}));
  EXPECT_TRUE(has(2, {{"event", "audio"}, {"action", "stopAll"}}));
  EXPECT_TRUE(has(2, {{"event", "write"}, {"file", "options.json"}}));
  std::filesystem::remove_all(dir);
}

TEST(Runtime, TouchesAtNoPointAndTouchesAfterASceneChangeOfTheirFrameAreDropped) {
  auto dir = tempDir("dropped");
  RuntimeConfig cfg = quiet(dir);
  Runtime rt(cfg);
  // Keeps the lines available to trace().lines(), which the count at the end reads without a trace
  // file.
  rt.trace().keepInMemory = true;
  std::vector<std::string> unused;
  for (const char* name : {"a", "b"})
    rt.scenes().registerScene(name, [&] { return std::make_unique<Logged>(unused); });
  rt.scenes().gotoScene("a");
  // Settles scene "a" before the listener exists, so the frames below start with no scene change
  // pending.
  rt.frame();
  std::vector<std::string> seen;
  bool changeOnEnd = false;
  rt.touch().addListener([&](const TouchEvent& e) {
    seen.push_back(std::string(toString(e.phase)) + " " + std::to_string(int(e.x)) + "," +
                   std::to_string(int(e.y)));
    if (changeOnEnd && e.phase == TouchPhase::Ended)
      rt.scenes().gotoScene(rt.scenes().currentName() == "a" ? "b" : "a");
    return true;
  });
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();

  // Points that are no place on the screen never arrive; the end of a held touch at no
  // point gives the touch up where it last was.
  rt.queueTouch(TouchPhase::Began, nan, 5);
  // Its began was refused, so this move and the end after it belong to no touch and reach no
  // listener.
  rt.queueTouch(TouchPhase::Moved, 7, 7);
  rt.queueTouch(TouchPhase::Ended, 7, 7);
  rt.queueTouch(TouchPhase::Began, 10, 20);
  rt.queueTouch(TouchPhase::Moved, 30, inf);
  rt.queueTouch(TouchPhase::Moved, -inf, 1);
  rt.queueTouch(TouchPhase::Moved, 11, 21);
  // The last good point was 11,21, so the listener gets a cancel there, not an end.
  rt.queueTouch(TouchPhase::Ended, nan, nan);
  rt.queueTouch(TouchPhase::Moved, 12, 22);  // that touch is over
  rt.frame();
  EXPECT_EQ(seen, (std::vector<std::string>{"began 10,20", "moved 11,21", "cancelled 11,21"}));
  EXPECT_FALSE(rt.touch().touchDown());

  // Two taps in one frame: the first asks for a scene change, the second does nothing.
  seen.clear();
  changeOnEnd = true;
  for (int k = 0; k < 2; ++k) {
    // The two taps differ in x, 100 and 101, so the list shows which of them got through.
    rt.queueTouch(TouchPhase::Began, 100.f + k, 100);
    rt.queueTouch(TouchPhase::Ended, 100.f + k, 100);
  }
  rt.frame();
  EXPECT_EQ(seen, (std::vector<std::string>{"began 100,100", "ended 100,100"}));
  EXPECT_EQ(rt.scenes().currentName(), "b");
  // The next frame's touches act again.
  seen.clear();
  rt.queueTouch(TouchPhase::Began, 5, 5);
  rt.queueTouch(TouchPhase::Ended, 5, 5);
  rt.frame();
  EXPECT_EQ(seen, (std::vector<std::string>{"began 5,5", "ended 5,5"}));
  EXPECT_EQ(rt.scenes().currentName(), "a");

  int dropped = 0;
  // Only lines marked as dropped count. The moves and the end that had valid points but no touch
  // held are not among them.
  for (auto& l : rt.trace().lines())
    if (l.value("event", "") == "touch" && l.value("dropped", false)) ++dropped;
  EXPECT_EQ(dropped, 4 + 2);  // the began, moves and end at no point; the second tap
  std::filesystem::remove_all(dir);
}

TEST(Runtime, TearDownDestroysEveryBodyBeforeTheWorld) {
  // Bodies held by the stage, by a scene module outside the tree, by a timer's closure and
  // by a frame listener: all must go while the physics world still exists.
  struct Holder : Scene {
    std::shared_ptr<Circle> kept;
    Holder() {
      kept = Circle::make(nullptr, 10, 10, 5);
      rt().physics().addBody(*kept, BodyType::Dynamic, {ballDef(5)});
    }
  };
  auto dir = tempDir("teardown");
  {
    Runtime rt(quiet(dir));
    rt.scenes().registerScene("h", [] { return std::make_unique<Holder>(); });
    // Loading constructs the Holder, whose constructor adds the first of the three bodies.
    rt.scenes().loadScene("h");
    // The local pointers are declared after rt and so go before it. From then on the stage and the
    // closures are the only holders, and the bodies' release is left to the runtime's own
    // tear-down.
    auto onStage = Circle::make(&rt.stage(), 50, 50, 5);
    rt.physics().addBody(*onStage, BodyType::Dynamic, {ballDef(5)});
    auto inTimer = Circle::make(nullptr, 90, 90, 5);
    rt.physics().addBody(*inTimer, BodyType::Static, {ballDef(5)});
    // Due after 10000 ms, while three frames cover only 100, so the closure is still waiting and
    // still owns its circle when the runtime ends.
    rt.timers().after(10000, [inTimer] { inTimer->x = 1; });
    rt.addFrameListener([onStage] { onStage->rotation += 1; });
    rt.physics().start();
    rt.frames(3);
    EXPECT_EQ(rt.physics().bodyCount(), 3u);
  }
  EXPECT_FALSE(Runtime::exists());
  // A second runtime in the same process starts clean.
  Runtime again(quiet(dir));
  EXPECT_EQ(again.physics().bodyCount(), 0u);
  EXPECT_EQ(&Runtime::current(), &again);
  std::filesystem::remove_all(dir);
}

TEST(Runtime, FrameListenersRunInOrderAndStopWithTheirOwner) {
  auto dir = tempDir("listeners");
  Runtime rt(quiet(dir));
  std::string order;
  auto owner = std::make_shared<int>(0);
  int second = 0;
  rt.addFrameListener([&] { order += "a"; });
  second = rt.addFrameListener([&] { order += "b"; }, owner);
  rt.addFrameListener([&] {
    order += "c";
    rt.removeFrameListener(second);  // takes effect from the next frame
  });
  rt.frame();
  owner.reset();
  rt.frame();
  // The first frame gives "abc", because b has already run when c removes it. The second gives
  // "ac": b is removed and its owner is gone.
  EXPECT_EQ(order, "abcac");
}

TEST(Runtime, AWindowTurnsMouseAndWindowEventsIntoTouchesAndSuspends) {
  // The final 0 leaves a driver already set in the environment alone. SDL reads the variable when
  // video starts, so this must come before the Runtime.
  setenv("SDL_VIDEODRIVER", "dummy", 0);  // no display needed
  auto dir = tempDir("window");
  RuntimeConfig cfg = quiet(dir);
  cfg.headless = false;
  cfg.render = true;
  cfg.audio = Audio::Backend::Silent;
  cfg.screenWidth = 400;  // wider than the content shape: bars left and right
  cfg.screenHeight = 500;
  Runtime rt(cfg);
  if (!rt.renderer() || !rt.renderer()->ok()) GTEST_SKIP() << "no video driver";
  std::vector<std::string> seen;
  std::vector<Vec2> where;
  rt.touch().addListener([&](const TouchEvent& e) {
    seen.push_back(toString(e.phase));
    where.push_back({e.x, e.y});
    return true;
  });
  rt.system().addListener([&](SystemEventType t) {
    seen.push_back(t == SystemEventType::ApplicationSuspend ? "suspend" : "resume");
  });
  const Letterbox& box = rt.letterbox();
  // Turns a content point into a whole window pixel, the reverse of what the runtime does with
  // mouse events. Here the scale is 500/960 = 0.5208 and the left bar 33.3 pixels wide, so 100,900
  // becomes pixel 85,469.
  auto at = [&](float cx, float cy) {
    return std::pair<int, int>{static_cast<int>(std::lround(box.offsetX + cx * box.scale)),
                               static_cast<int>(std::lround(box.offsetY + cy * box.scale))};
  };
  // SDL_Event is a union, so only the member that belongs to the type may be filled. SDL_PushEvent
  // copies the event, which lets it be a local.
  auto mouse = [&](Uint32 type, float cx, float cy) {
    SDL_Event e{};
    e.type = type;
    auto [x, y] = at(cx, cy);
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x, e.motion.y = y, e.motion.state = SDL_BUTTON_LMASK;
    } else {
      e.button.x = x, e.button.y = y, e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    }
    SDL_PushEvent(&e);
  };
  auto window = [&](Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    SDL_PushEvent(&e);
  };
  mouse(SDL_MOUSEMOTION, 10, 10);  // moving without a button held is no touch
  mouse(SDL_MOUSEBUTTONDOWN, 320, 480);
  mouse(SDL_MOUSEMOTION, 100, 900);
  // The button stays down past this run, so the touch has to survive from one run to the next
  // before it is released.
  rt.run(1);
  mouse(SDL_MOUSEBUTTONUP, 100, 900);
  window(SDL_WINDOWEVENT_MINIMIZED);
  window(SDL_WINDOWEVENT_MINIMIZED);  // once is enough
  window(SDL_WINDOWEVENT_RESTORED);
  rt.run(1);
  EXPECT_EQ((std::vector<std::string>{"began", "moved", "ended", "suspend", "resume"}), seen);
  // Content points, within the half device pixel lost to whole-pixel mouse positions.
  const Vec2 expected[] = {{320, 480}, {100, 900}, {100, 900}};
  ASSERT_EQ(where.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    // Rounding to a pixel loses up to 0.5 pixel, or 0.5/scale in content units; 0.6 leaves a
    // little room for float error. Pixel 85 reads back as 99.2 instead of 100, within the 1.15
    // allowed.
    EXPECT_NEAR(where[i].x, expected[i].x, 0.6f / box.scale);
    EXPECT_NEAR(where[i].y, expected[i].y, 0.6f / box.scale);
  }
}

}  // namespace
