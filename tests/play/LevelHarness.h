// Drives the real level scene headless: a runtime with the recording audio, a fresh
// documents directory, a clock the test sets, and helpers that say what the player does.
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

struct Point {
  float x, y;
};
using Stroke = std::vector<Point>;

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

/// The shell's headless game (temporary documents directory, recording audio, touches,
/// files) with a clock the test moves and the player's actions in a level.
class Level : public shelltest::Shell {
 public:
  explicit Level(bool render = false) : Shell(render) {
    clock = std::make_shared<engine::ManualClock>();
    runtime->system().setClock(clock);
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
    tap(*scene().htpnext);
    tap(*scene().htpnext);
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
