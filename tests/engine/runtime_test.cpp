// The runtime: the order of a frame, the virtual clock, the visible area, the trace and
// the tear-down.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Runtime.h"

using namespace engine;

namespace {

std::filesystem::path tempDir(const std::string& what) {
  auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  auto dir = std::filesystem::temp_directory_path() /
             ("inkhole-runtime-" + what + "-" + info->name() + "-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  return dir;
}

RuntimeConfig quiet(const std::filesystem::path& dataDir) {
  RuntimeConfig c;
  c.render = false;
  c.dataDir = dataDir.string();
  return c;
}

class Logged : public Scene {
 public:
  explicit Logged(std::vector<std::string>& log) : log_(log) {}
  void show(Phase p) override { log_.push_back(std::string("scene show ") + toString(p)); }

 private:
  std::vector<std::string>& log_;
};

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
  rt.tweens().to(box, {.alpha = 0.f}, {.time = 1000});
  auto ball = Circle::make(&rt.stage(), 300, 100, 10);
  ASSERT_EQ(rt.physics().addBody(*ball, BodyType::Dynamic, {ballDef(10)}), "");
  rt.physics().setGravity(0, 15);
  rt.physics().start();
  auto state = [&] { return " alpha " + std::to_string(box->alpha) + " y " + std::to_string(ball->y); };

  rt.touch().addListener([&](const TouchEvent& e) {
    log.push_back(std::string("touch ") + toString(e.phase) + state());
    return true;
  });
  rt.system().addListener([&](SystemEventType) { log.push_back("suspend"); });
  rt.scenes().registerScene("s", [&] { return std::make_unique<Logged>(log); });
  rt.timers().after(0, [&] { log.push_back("timer" + state()); });
  rt.addFrameListener([&] { log.push_back("listener" + state()); });
  rt.queueTouch(TouchPhase::Began, 5, 5);
  rt.queueSuspend();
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
  rt.frames(89);
  EXPECT_EQ(firedAt, -1);
  rt.frame();
  EXPECT_EQ(firedAt, 90);
  EXPECT_EQ(rt.nowMs(), 3000.0);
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
    Runtime rt(cfg);
    rt.scenes().registerScene("s", [&] { return std::make_unique<Logged>(unused); });
    rt.frame();
    rt.scenes().gotoScene("s");
    rt.queueTouch(TouchPhase::Began, 1.5f, 2);
    rt.frame();
    rt.audio().play(rt.audio().loadSound("sound/none.wav"));
    rt.audio().stopAll();
    ASSERT_TRUE(rt.storage().write("options.json", "{}"));
    rt.frame();
  }
  std::ifstream in(cfg.tracePath);
  std::vector<nlohmann::json> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(nlohmann::json::parse(l));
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
    rt.scenes().loadScene("h");
    auto onStage = Circle::make(&rt.stage(), 50, 50, 5);
    rt.physics().addBody(*onStage, BodyType::Dynamic, {ballDef(5)});
    auto inTimer = Circle::make(nullptr, 90, 90, 5);
    rt.physics().addBody(*inTimer, BodyType::Static, {ballDef(5)});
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
  EXPECT_EQ(order, "abcac");
}

}  // namespace
