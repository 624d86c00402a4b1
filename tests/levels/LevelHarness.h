// Plays World 1 levels headless through the real game: the level scene, real touches on its
// draw area and on its buttons, and the world's save file.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/levels/LevelDefinition.h"
#include "game/play/LevelScene.h"
#include "menus/ShellHarness.h"

namespace leveltest {

using nlohmann::json;
struct Point {
  float x = 0, y = 0;
};
using Stroke = std::vector<Point>;
using StrokeSet = std::vector<Stroke>;

/// The whole-seconds clock follows the runtime's virtual time, so the win time is the time
/// played, not the time the test took.
class VirtualClock : public engine::SecondsClock {
 public:
  explicit VirtualClock(engine::Runtime& rt) : rt_(rt) {}
  int64_t nowSeconds() const override { return 1000 + static_cast<int64_t>(rt_.nowMs() / 1000.0); }

 private:
  engine::Runtime& rt_;
};

inline std::string sourcePath(const std::string& relative) {
  return std::string(INKHOLE_SOURCE_DIR) + "/" + relative;
}

inline std::string solutionPath(int level) {
  return sourcePath("data/solutions/mundo1/lvl" + std::to_string(level) + ".json");
}

/// A solution file: {"strokes": [[[x, y], ...], ...]}, content units.
inline StrokeSet readSolution(const std::string& path) {
  std::ifstream in(path);
  if (!in) return {};
  json doc = json::parse(in);
  StrokeSet set;
  for (const auto& s : doc.at("strokes")) {
    Stroke st;
    for (const auto& p : s) st.push_back({p.at(0).get<float>(), p.at(1).get<float>()});
    set.push_back(st);
  }
  return set;
}

/// The entries of World 1's shape set, as the build copied it for the game.
inline json worldShapeSet() {
  std::ifstream in(sourcePath("data/terrain/mundo1.json"));
  return json::parse(in);
}

/// Levels whose terrain is in the shape set, in level order.
inline std::vector<int> levelsWithTerrain() {
  std::vector<int> out;
  json set = worldShapeSet();
  for (const game::LevelDefinition& d : game::worldLevels(1))
    if (set.contains("lvl" + std::to_string(d.levelNumber))) out.push_back(d.levelNumber);
  return out;
}

/// A player in one level scene.
class LevelPlayer {
 public:
  explicit LevelPlayer(shelltest::Shell& shell) : shell_(shell) {}

  game::LevelScene* scene() { return shell_.scene<game::LevelScene>(shell_.scenes().currentName()); }

  void drawStroke(const Stroke& stroke) {
    if (stroke.empty()) return;
    shell_.touch(engine::TouchPhase::Began, stroke[0].x, stroke[0].y);
    for (size_t k = 1; k < stroke.size(); ++k) shell_.touch(engine::TouchPhase::Moved, stroke[k].x, stroke[k].y);
    shell_.touch(engine::TouchPhase::Ended, stroke.back().x, stroke.back().y);
  }
  void drawStrokes(const StrokeSet& set) {
    for (const Stroke& s : set) drawStroke(s);
  }
  /// Tap a button where the scene put it.
  void tap(const engine::DisplayObject& button) { shell_.tap(button.x, button.y); }
  void pressPlay() { tap(*scene()->playpause); }
  /// Close level 1's tutorial with its button, page by page.
  void closeTutorial() {
    for (int k = 0; k < 4 && scene()->playState == game::PlayState::Tutorial; ++k) {
      tap(*scene()->htpnext);
      shell_.frames(20);
    }
  }
  /// Frames until the ball is captured, at most `seconds` of play. True when captured.
  bool waitForCapture(double seconds = 25) {
    for (int f = 0; f < seconds * 30; ++f) {
      if (scene()->playState == game::PlayState::Captured) return true;
      shell_.frames(1);
    }
    return scene()->playState == game::PlayState::Captured;
  }
  /// Frames until the win panel has counted its points and time to the end.
  void waitForWinPanel() { shell_.waitMs(1000 + 1500 + 50.0 * 45 + 1000); }

 private:
  shelltest::Shell& shell_;
};

}  // namespace leveltest
