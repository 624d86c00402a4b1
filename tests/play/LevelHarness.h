// Drives the real level scene headless, for the play tests and the level tests: the game's
// headless run (recording audio, a fresh documents directory), a clock the test sets or the
// virtual one, helpers that say what the player does, and where each world's level data is.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Runtime.h"
#include "game/Navigation.h"
#include "game/SaveFiles.h"
#include "game/app/Startup.h"
#include "game/levels/LevelDefinition.h"
#include "game/play/LevelScene.h"
#include "menus/ShellHarness.h"

namespace playtest {

namespace fs = std::filesystem;
using engine::TouchPhase;
using game::LevelScene;
using game::PlayState;
using nlohmann::json;

using Stroke = std::vector<engine::Vec2>;

/// Level 1 played to a win on its given terrain: a slope on each bar, so that the ball
/// zig-zags down through the three stars, and a last ramp into the black hole.
inline std::vector<Stroke> level1Solution() {
  return {
      {{20, 215}, {470, 236}},
      {{630, 290}, {600, 380}, {560, 400}, {160, 418}},
      {{15, 470}, {40, 560}, {80, 578}, {470, 598}},
      {{630, 660}, {600, 755}, {560, 775}, {190, 794}, {100, 850}},
  };
}

// --- Where the levels' data is ------------------------------------------------------------

inline std::string sourcePath(const std::string& relative) {
  return std::string(INKHOLE_SOURCE_DIR) + "/" + relative;
}
inline std::string shapeSetPath(int world) {
  return sourcePath("data/terrain/mundo" + std::to_string(world) + ".json");
}
inline std::string solutionPath(int world, int level) {
  return sourcePath("data/solutions/mundo" + std::to_string(world) + "/lvl" + std::to_string(level) + ".json");
}
/// A world's shape set as committed (the build copies it for the game); null when none.
inline json worldShapeSet(int world) {
  std::ifstream in(shapeSetPath(world));
  if (!in) return nullptr;
  return json::parse(in);
}
/// The worlds, 1 to 4, that have a shape set.
inline std::vector<int> worldsWithTerrain() {
  std::vector<int> out;
  for (int w = 1; w <= 4; ++w)
    if (fs::exists(shapeSetPath(w))) out.push_back(w);
  return out;
}
struct LevelId {
  int world = 1, level = 1;
};
/// Every level that has both a definition and terrain, world by world, in level order.
inline std::vector<LevelId> levelsWithTerrain() {
  std::vector<LevelId> out;
  for (int w : worldsWithTerrain()) {
    const json set = worldShapeSet(w);
    for (const game::LevelDefinition& d : game::worldLevels(w))
      if (set.is_object() && set.contains("lvl" + std::to_string(d.levelNumber))) out.push_back({w, d.levelNumber});
  }
  return out;
}
/// Every level that has a stored solution, world by world, in level order.
inline std::vector<LevelId> levelsWithSolutions() {
  std::vector<LevelId> out;
  for (int w = 1; w <= 4; ++w)
    for (int n = 1; n <= 25; ++n)
      if (fs::exists(solutionPath(w, n))) out.push_back({w, n});
  return out;
}
inline std::string levelIdName(const ::testing::TestParamInfo<LevelId>& info) {
  return "mundo" + std::to_string(info.param.world) + "_lvl" + std::to_string(info.param.level);
}

/// The shell's headless game (temporary documents directory, recording audio, touches,
/// files) with the player's actions in a level, and a clock the test moves (or, with
/// `manualClock` false, the headless run's clock on the virtual time played).
class Level : public shelltest::Shell {
 public:
  explicit Level(bool render = false, bool manualClock = true) : Shell(render) {
    clock = std::make_shared<engine::ManualClock>();
    if (manualClock) runtime->system().setClock(clock);
  }

  // --- Getting into a level ------------------------------------------------------------

  /// Start-up straight into a level (as --start does) and wait until it is shown.
  void startAt(int world, int level) { Shell::startAt(game::levelSceneName(world, level)); }
  /// Enter a level the way a grid does: nextScene, then the loading screen.
  void enterThroughLoading(int world, int level) {
    game::nextScene = game::levelSceneName(world, level);
    scenes().gotoScene("loadscene", {engine::Effect::Fade, 100});
    ASSERT_TRUE(waitFor("loadscene")) << "the loading screen never showed";
    ASSERT_TRUE(waitFor(game::nextScene)) << game::nextScene << " never showed";
  }
  LevelScene& scene() {
    auto* s = dynamic_cast<LevelScene*>(scenes().find(scenes().currentName()));
    if (!s) throw std::runtime_error("the current scene is not a level");
    return *s;
  }
  PlayState state() { return scene().playState; }

  // --- Time ----------------------------------------------------------------------------

  void waitFrames(int n) { frames(n); }
  /// Run frames until the state is `s` (false if it never comes).
  bool waitForState(PlayState s, int maxFrames = 900) {
    for (int i = 0; i < maxFrames; ++i) {
      if (state() == s) return true;
      frames(1);
    }
    return state() == s;
  }

  // --- What the player does --------------------------------------------------------------

  using Shell::scene;
  using Shell::tap;
  void tap(const engine::DisplayObject& o) {
    const engine::Rect r = o.contentBounds();
    tap((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  /// Press on an object, slide out of it, come back and lift there.
  void pressSlideOffAndBack(const engine::DisplayObject& o) {
    const engine::Rect r = o.contentBounds();
    const float cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    touch(TouchPhase::Began, cx, cy);
    touch(TouchPhase::Moved, cx + 400, cy + 300);
    touch(TouchPhase::Moved, cx, cy);
    touch(TouchPhase::Ended, cx, cy);
  }
  void drawStroke(const Stroke& points) {
    touch(TouchPhase::Began, points.front().x, points.front().y);
    for (size_t k = 1; k < points.size(); ++k) touch(TouchPhase::Moved, points[k].x, points[k].y);
    touch(TouchPhase::Ended, points.back().x, points.back().y);
  }
  void pressPlay() { tap(*scene().playpause); }
  void pressUndo() { tap(*scene().undo); }
  void pressPause() { tap(*scene().menu); }
  /// Both tutorial pages of level 1.
  void closeTutorial() {
    tap(*scene().tutorial->htpnext);
    tap(*scene().tutorial->htpnext);
  }
  /// Every page of a tutorial, each tap followed by 20 frames, as the level tools do.
  void closeEveryTutorialPage() {
    for (int k = 0; k < 4 && state() == PlayState::Tutorial; ++k) {
      tap(*scene().tutorial->htpnext);
      frames(20);
    }
  }
  void suspend() {
    runtime->queueSuspend();
    frames(1);
  }
  /// Play level 1 to a capture and wait until the win panel's count has ended.
  /// The capture reads the clock at its contact: the clock is moved on by `secondsTaken`
  /// as soon as the run starts.
  void winLevel1(int64_t secondsTaken = 12, bool drawStrokes = true) {
    if (drawStrokes)
      for (const Stroke& s : level1Solution()) drawStroke(s);
    pressPlay();
    clock->seconds += secondsTaken;
    ASSERT_TRUE(waitForState(PlayState::Captured, 30 * 60)) << "the ball never reached the hole";
  }
  /// Wait until the win panel has counted to its end (badge shown or not).
  void waitForPanelEnd() { waitMs(1000 + 400 + 700 + 800 + 400 + 300 + 60 * 55 + 500); }

  // --- Files ---------------------------------------------------------------------------

  void writeWorld1Record(int level, int pn, int stars, int points) {
    json a = json::array();
    for (int k = 1; k <= 25; ++k)
      a.push_back(k == level ? json{{"PN", pn}, {"S", stars}, {"P", points}}
                             : json{{"PN", 0}, {"S", 0}, {"P", 0}});
    writeFile("M1.json", a.dump());
  }

  // --- Looking at the game -------------------------------------------------------------

  int audioPlays(const std::string& path) {
    int n = 0;
    for (auto& e : runtime->audio().log())
      if (e.action == "play" && e.path == path) ++n;
    return n;
  }
  int clicks() { return audioPlays("sound/button.wav"); }
  std::vector<json> traceOf(const std::string& event) {
    std::vector<json> out;
    for (auto& l : runtime->trace().lines())
      if (l.value("event", "") == event) out.push_back(l);
    return out;
  }
  size_t segmentCount() {
    size_t n = 0;
    for (auto& s : scene().strokes)
      for (auto& c : s->children())
        if (dynamic_cast<engine::Line*>(c.get())) ++n;
    return n;
  }

  std::shared_ptr<engine::ManualClock> clock;
};

}  // namespace playtest
