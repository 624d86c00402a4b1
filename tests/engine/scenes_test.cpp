// The scene manager: loading, building, going to scenes with their transitions, removal.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "engine/Runtime.h"

using namespace engine;

namespace {

// Every scene call, as "frame scene call[ phase]".
std::vector<std::string> gLog;
std::map<std::string, int> gConstructed;
// Hooks a test can hang on a scene's calls, by scene name.
std::map<std::string, std::function<void(const std::string& call)>> gHooks;

class Probe : public Scene {
 public:
  Probe() {
    ++gConstructed[sceneName()];
    note("load");
  }
  void create() override {
    note("create");
    auto box = RectShape::make(&view(), 320, 480, 200, 200);
    box->setTouchHandler([this](const TouchEvent&) {
      note("touched");
      return true;
    });
    // A body, to see it leave the world with the scene.
    FixtureDef def;
    def.shape = BoxShape{200, 200};
    rt().physics().addBody(*box, BodyType::Static, {def});
  }
  void show(Phase p) override { note(std::string("show ") + toString(p)); }
  void hide(Phase p) override { note(std::string("hide ") + toString(p)); }
  void destroy() override { note("destroy"); }

 private:
  void note(const std::string& call) {
    gLog.push_back(std::to_string(rt().frameNumber()) + " " + sceneName() + " " + call);
    if (auto h = gHooks.find(sceneName()); h != gHooks.end() && h->second) h->second(call);
  }
};

class Scenes : public ::testing::Test {
 protected:
  void SetUp() override {
    gLog.clear();
    gConstructed.clear();
    gHooks.clear();
    dir_ = std::filesystem::temp_directory_path() /
           ("inkhole-scenes-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    RuntimeConfig c;
    c.render = false;
    c.dataDir = dir_.string();
    runtime_ = std::make_unique<Runtime>(c);
    for (const char* n : {"a", "b", "c"}) scenes().registerScene(n, [] { return std::make_unique<Probe>(); });
  }
  void TearDown() override {
    runtime_.reset();
    std::filesystem::remove_all(dir_);
  }
  SceneManager& scenes() { return runtime_->scenes(); }
  // Shows `name` at once (no transition) and clears the log.
  void showNow(const std::string& name) {
    scenes().gotoScene(name);
    runtime_->frame();
    gLog.clear();
  }
  std::vector<std::string> logOf(const std::string& scene) {
    std::vector<std::string> out;
    for (auto& l : gLog)
      if (l.find(" " + scene + " ") != std::string::npos) out.push_back(l);
    return out;
  }
  std::filesystem::path dir_;
  std::unique_ptr<Runtime> runtime_;
};

TEST_F(Scenes, LoadBuildAndRemoveWalkTheStates) {
  EXPECT_EQ(scenes().state("a"), SceneState::NotLoaded);
  ASSERT_TRUE(scenes().loadScene("a"));
  EXPECT_EQ(scenes().state("a"), SceneState::Loaded);
  EXPECT_EQ(scenes().find("a")->view().numChildren(), 0u);  // module only, no display yet
  ASSERT_TRUE(scenes().buildScene("a"));
  EXPECT_EQ(scenes().state("a"), SceneState::Built);
  EXPECT_FALSE(scenes().find("a")->view().isVisible);  // built scenes stay hidden
  EXPECT_TRUE(scenes().loadScene("a"));                // loading again does not reload
  EXPECT_TRUE(scenes().buildScene("a"));               // nor build again
  EXPECT_EQ(gConstructed["a"], 1);

  scenes().removeScene("a");
  EXPECT_EQ(scenes().state("a"), SceneState::NotLoaded);
  EXPECT_EQ(scenes().find("a"), nullptr);
  EXPECT_EQ(runtime_->physics().bodyCount(), 0u);
  // The next use loads the module anew: its load-time code runs again.
  ASSERT_TRUE(scenes().loadScene("a"));
  EXPECT_EQ(gConstructed["a"], 2);
  EXPECT_EQ((std::vector<std::string>{"0 a load", "0 a create", "0 a destroy", "0 a load"}), gLog);
}

TEST_F(Scenes, RemovingALoadedOnlySceneRunsNoDestroyAndUnknownNamesAreHarmless) {
  scenes().loadScene("a");
  scenes().removeScene("a");
  scenes().removeScene("never-loaded");
  EXPECT_EQ((std::vector<std::string>{"0 a load"}), gLog);

  size_t problems = loggedProblems().size();
  EXPECT_FALSE(scenes().loadScene("nobody-makes-this"));
  showNow("a");
  scenes().gotoScene("nobody-makes-this", {Effect::Fade, 100});
  runtime_->frames(5);
  EXPECT_EQ(scenes().currentName(), "a");
  EXPECT_FALSE(scenes().transitionRunning());
  EXPECT_TRUE(gLog.empty());
  EXPECT_GT(loggedProblems().size(), problems);  // it said why
}

struct TransitionCase {
  Effect effect;
  double ms;
  long didFrame;  // frames from the start of the change to its "did" phase
};

class SceneTransitions : public Scenes, public ::testing::WithParamInterface<TransitionCase> {};

TEST_P(SceneTransitions, PhasesRunInOrderAndTheDidPhaseWaitsForTheEnd) {
  const TransitionCase& tc = GetParam();
  showNow("a");  // frame 1
  scenes().gotoScene("b", {tc.effect, tc.ms});
  runtime_->frames(static_cast<int>(tc.didFrame) + 1);
  std::string start = "2", end = std::to_string(2 + tc.didFrame);
  EXPECT_EQ((std::vector<std::string>{start + " b load", start + " b create", start + " a hide will",
                                      start + " b show will", end + " a hide did", end + " b show did"}),
            gLog);
  EXPECT_EQ(scenes().state("a"), SceneState::Hidden);
  EXPECT_EQ(scenes().state("b"), SceneState::Shown);
  EXPECT_FALSE(scenes().find("a")->view().isVisible);
  EXPECT_TRUE(scenes().find("b")->view().isVisible);
  EXPECT_FLOAT_EQ(scenes().find("b")->view().alpha, 1.f);
  EXPECT_FALSE(runtime_->touch().blocked());
}

INSTANTIATE_TEST_SUITE_P(Effects, SceneTransitions,
                         ::testing::Values(TransitionCase{Effect::None, 0, 0},
                                           TransitionCase{Effect::None, 500, 0},
                                           TransitionCase{Effect::Fade, 100, 3},
                                           TransitionCase{Effect::Fade, 400, 12},
                                           TransitionCase{Effect::CrossFade, 100, 3},
                                           TransitionCase{Effect::CrossFade, 1000, 30}));

TEST_F(Scenes, FadeGoesOutThenInAndCrossFadeDoesBothAtOnce) {
  struct Sample {
    Effect effect;
    long frame;  // frames after the start (the 400 ms change starts on frame 1 of this run)
    float out, in;
  };
  // 400 ms = 12 frames; a fade spends 6 going out and 6 coming in.
  const Sample samples[] = {
      {Effect::Fade, 3, 0.5f, 0.f},      {Effect::Fade, 6, 0.f, 0.f},
      {Effect::Fade, 9, 0.f, 0.5f},      {Effect::CrossFade, 3, 0.75f, 0.25f},
      {Effect::CrossFade, 6, 0.5f, 0.5f}, {Effect::CrossFade, 9, 0.25f, 0.75f},
  };
  for (const Sample& s : samples) {
    SCOPED_TRACE(std::string(s.effect == Effect::Fade ? "fade" : "cross-fade") + " at frame " +
                 std::to_string(s.frame));
    scenes().removeScene("a");
    scenes().removeScene("b");
    showNow("a");
    scenes().gotoScene("b", {s.effect, 400});
    runtime_->frame();  // starts here
    runtime_->frames(static_cast<int>(s.frame));
    EXPECT_NEAR(scenes().find("a")->view().alpha, s.out, 1e-4);
    EXPECT_NEAR(scenes().find("b")->view().alpha, s.in, 1e-4);
    EXPECT_TRUE(scenes().transitionRunning());
    EXPECT_TRUE(runtime_->touch().blocked());
    runtime_->frames(12);
  }
}

TEST_F(Scenes, TouchesAreBlockedWhileATransitionRunsAndAHeldTouchIsCancelled) {
  showNow("a");
  std::vector<std::string> seen;
  runtime_->touch().addListener([&](const TouchEvent& e) {
    seen.push_back(toString(e.phase));
    return false;
  });
  runtime_->queueTouch(TouchPhase::Began, 10, 10);
  runtime_->frame();
  scenes().gotoScene("b", {Effect::Fade, 100});
  runtime_->queueTouch(TouchPhase::Moved, 12, 12);  // same frame as the change: delivered first
  runtime_->frame();
  runtime_->queueTouch(TouchPhase::Moved, 14, 14);  // during the fade: dropped
  runtime_->queueTouch(TouchPhase::Began, 320, 480);
  runtime_->frame();
  runtime_->frames(3);  // the fade is over; the rest of the blocked touch stays dropped
  runtime_->queueTouch(TouchPhase::Ended, 320, 480);
  runtime_->frame();
  EXPECT_EQ((std::vector<std::string>{"began", "moved", "cancelled"}), seen);
  EXPECT_TRUE(logOf("b").size() >= 4);
  EXPECT_TRUE(std::none_of(gLog.begin(), gLog.end(), [](auto& l) { return l.find("touched") != l.npos; }));
}

TEST_F(Scenes, AHiddenSceneTakesNoTouches) {
  showNow("a");
  scenes().buildScene("b");  // drawn above a, hidden, its box under the same point as a's
  gLog.clear();
  runtime_->queueTouch(TouchPhase::Began, 320, 480);
  runtime_->frame();
  EXPECT_EQ((std::vector<std::string>{"2 a touched"}), gLog);
}

TEST_F(Scenes, RemovingTheSceneThatFadesOutTakesItOutAtOnce) {
  showNow("a");
  // "b", about to show, removes every hidden scene: "a" is fading out by then.
  gHooks["b"] = [this](const std::string& call) {
    if (call == "show will") scenes().removeHidden();
  };
  scenes().loadScene("c");
  ASSERT_EQ(runtime_->physics().bodyCount(), 1u);  // a's box
  scenes().gotoScene("b", {Effect::CrossFade, 400});
  runtime_->frame();
  EXPECT_EQ(scenes().state("a"), SceneState::NotLoaded);
  EXPECT_EQ(scenes().state("c"), SceneState::NotLoaded);  // loaded only: removed as well
  EXPECT_EQ(runtime_->physics().bodyCount(), 1u);         // only b's box is left
  runtime_->frames(15);
  EXPECT_EQ((std::vector<std::string>{"1 c load", "2 b load", "2 b create", "2 a hide will",
                                      "2 b show will", "2 a destroy", "14 b show did"}),
            gLog);
  EXPECT_EQ(scenes().currentName(), "b");
  // And a's box is gone from touch: the touch reaches b's box.
  gLog.clear();
  runtime_->queueTouch(TouchPhase::Began, 320, 480);
  runtime_->frame();
  EXPECT_EQ((std::vector<std::string>{"18 b touched"}), gLog);
}

TEST_F(Scenes, AnOutgoingSceneRemovedAndLoadedAgainIsLeftAlone) {
  // As a level does with the loading screen it comes from: remove every hidden scene, then
  // load that screen again in advance. The new module has never been shown: it gets no
  // hide, and stays loaded only.
  showNow("a");
  gHooks["b"] = [this](const std::string& call) {
    if (call != "show will") return;
    scenes().removeHidden();
    scenes().loadScene("a");
  };
  for (Transition t : {Transition{Effect::None, 0}, Transition{Effect::Fade, 100}}) {
    gLog.clear();
    scenes().gotoScene("b", t);
    runtime_->frames(5);
    EXPECT_EQ((std::vector<std::string>{"a hide will", "a destroy", "a load"}), [&] {
      std::vector<std::string> calls;
      for (auto& l : logOf("a")) calls.push_back(l.substr(l.find(' ') + 1));
      return calls;
    }());
    EXPECT_EQ(scenes().state("a"), SceneState::Loaded);
    EXPECT_FALSE(scenes().find("a")->view().isVisible);
    EXPECT_EQ(gConstructed["a"], t.effect == Effect::None ? 2 : 3);
    // Back to a fresh "a" for the next round.
    gHooks.erase("b");
    scenes().gotoScene("a");
    runtime_->frame();
    scenes().removeScene("b");
    gHooks["b"] = [this](const std::string& call) {
      if (call != "show will") return;
      scenes().removeHidden();
      scenes().loadScene("a");
    };
  }
}

TEST_F(Scenes, AChangeAskedForByAHandlerWaitsForTheFrameBoundary) {
  showNow("a");
  runtime_->timers().after(0.1, [this] {
    scenes().gotoScene("b");
    EXPECT_EQ(scenes().currentName(), "a");  // not under the timer's feet
  });
  runtime_->frame();  // frame 2: the timer asks
  EXPECT_EQ(scenes().currentName(), "a");
  runtime_->frame();  // frame 3: applied before this frame's timers
  EXPECT_EQ(scenes().currentName(), "b");
  EXPECT_EQ(logOf("b").front(), "3 b load");

  // Asked for by a touch: the input stage comes first, so it applies in the same frame.
  runtime_->touch().addListener([this](const TouchEvent&) {
    scenes().gotoScene("c");
    EXPECT_EQ(scenes().currentName(), "b");
    return true;
  });
  runtime_->queueTouch(TouchPhase::Began, 5, 5);
  runtime_->frame();  // frame 4
  EXPECT_EQ(scenes().currentName(), "c");
  EXPECT_EQ(logOf("c").front(), "4 c load");
}

TEST_F(Scenes, GoingToTheShownSceneDoesNothingAndChangesQueueBehindARunningOne) {
  showNow("a");
  scenes().gotoScene("a", {Effect::Fade, 100});
  runtime_->frames(5);
  EXPECT_TRUE(gLog.empty());
  scenes().gotoScene("b", {Effect::Fade, 100});
  runtime_->frame();  // frame 7: a -> b starts
  scenes().gotoScene("c");
  runtime_->frames(2);
  EXPECT_EQ(scenes().currentName(), "b");  // c waits for the fade
  runtime_->frames(2);
  EXPECT_EQ(scenes().currentName(), "c");
  auto c = logOf("c");
  ASSERT_FALSE(c.empty());
  EXPECT_EQ(c.back(), "10 c show did");
}

TEST_F(Scenes, TheResolverMakesScenesByName) {
  int made = 0;
  scenes().setResolver(
      [&](const std::string& name) -> std::unique_ptr<Scene> {
        if (name.rfind("mundo1.lvls.lvl", 0) != 0) return nullptr;
        ++made;
        return std::make_unique<Probe>();
      },
      [](const std::string& name) { return name.rfind("mundo1.lvls.lvl", 0) == 0; });
  EXPECT_TRUE(scenes().canMake("mundo1.lvls.lvl3"));
  EXPECT_FALSE(scenes().canMake("mundo9"));
  EXPECT_EQ(made, 0);  // asking does not make it
  scenes().gotoScene("mundo1.lvls.lvl3");
  runtime_->frame();
  EXPECT_EQ(scenes().currentName(), "mundo1.lvls.lvl3");
  EXPECT_EQ(gLog.front(), "1 mundo1.lvls.lvl3 load");  // the name is known in the constructor
  scenes().gotoScene("mundo9");
  runtime_->frame();
  EXPECT_EQ(scenes().currentName(), "mundo1.lvls.lvl3");
  EXPECT_EQ(made, 1);
}

TEST_F(Scenes, ALifetimeEndsWithTheSceneAndStopsItsTimersAndListeners) {
  showNow("a");
  scenes().buildScene("b");
  int timer = 0, frames = 0;
  Scene* b = scenes().find("b");
  runtime_->timers().every(20, 0, [&] { ++timer; }, b->lifetime());  // once in the next frame
  runtime_->addFrameListener([&] { ++frames; }, b->lifetime());
  runtime_->frame();
  scenes().removeScene("b");
  runtime_->frames(3);
  EXPECT_EQ(timer, 1);
  EXPECT_EQ(frames, 1);
}

}  // namespace
