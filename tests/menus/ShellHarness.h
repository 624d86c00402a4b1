// Drives the real shell headless (the game's headless run: recording audio, a fresh
// documents directory) with helpers that say what the player does.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Runtime.h"
#include "game/SaveFiles.h"
#include "game/app/HeadlessGame.h"
#include "game/app/Startup.h"

namespace shelltest {

namespace fs = std::filesystem;
using nlohmann::json;

/// One scene handler call, as the scene manager reports it.
struct PhaseCall {
  long frame;
  double ms;
  std::string scene, handler, phase;
};

class Shell : public game::HeadlessGame {
 public:
  explicit Shell(bool render = false) : HeadlessGame(render, /*keepTrace=*/true) {
    engine::loggedProblems().clear();
    auto previous = runtime->scenes().observer;
    runtime->scenes().observer = [this, previous](const std::string& s, const char* h,
                                                  const char* p) {
      calls.push_back({runtime->frameNumber(), runtime->nowMs(), s, h ? h : "", p ? p : ""});
      if (previous) previous(s, h, p);
    };
  }

  engine::SceneManager& scenes() { return runtime->scenes(); }

  // --- Start-up and time -------------------------------------------------------------

  void start(game::StartOptions options = {}) { game::startGame(options); }
  /// Start-up that goes straight to one screen (as --start does) and waits for it.
  void startAt(const std::string& scene) {
    game::StartOptions o;
    o.startScene = scene;
    start(o);
    ASSERT_TRUE(waitFor(scene)) << scene << " never showed";
  }
  void frames(int n) { runtime->frames(n); }
  void waitMs(double ms) { frames(static_cast<int>(std::ceil(ms / engine::kFrameMs))); }
  /// Run frames until no scene transition runs (and at least one frame).
  void settle(int maxFrames = 300) {
    frames(1);
    for (int i = 0; i < maxFrames && scenes().transitionRunning(); ++i) frames(1);
    frames(1);
  }
  /// Run frames until `scene` is the current screen and its transition has ended (at
  /// least one frame, so that a change asked for just now has been applied).
  bool waitFor(const std::string& scene, int maxFrames = 600) {
    frames(1);
    for (int i = 0; i < maxFrames; ++i) {
      if (scenes().currentName() == scene && !scenes().transitionRunning() &&
          scenes().state(scene) == engine::SceneState::Shown)
        return true;
      frames(1);
    }
    return false;
  }
  /// A first start that has reached the main menu.
  void startToMenu() {
    start();
    ASSERT_TRUE(waitFor("menu")) << "the main menu never showed";
  }
  /// Go to a screen the way the game does (a 100 ms fade) and wait until it shows.
  void goTo(const std::string& scene) {
    scenes().gotoScene(scene, {engine::Effect::Fade, 100});
    ASSERT_TRUE(waitFor(scene)) << scene << " never showed";
  }

  // --- Touches -----------------------------------------------------------------------

  void touch(engine::TouchPhase phase, float x, float y) {
    runtime->queueTouch(phase, x, y);
    frames(1);
  }
  void tap(float x, float y) {
    touch(engine::TouchPhase::Began, x, y);
    touch(engine::TouchPhase::Ended, x, y);
  }
  /// Press at (x0, y0), move in `steps` to (x1, y1), lift there.
  void drag(float x0, float y0, float x1, float y1, int steps = 5) {
    touch(engine::TouchPhase::Began, x0, y0);
    for (int i = 1; i <= steps; ++i)
      touch(engine::TouchPhase::Moved, x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
    touch(engine::TouchPhase::Ended, x1, y1);
  }

  // --- Files ---------------------------------------------------------------------------

  void writeFile(const std::string& name, const std::string& content) {
    std::ofstream(dir / name, std::ios::binary) << content;
  }
  std::string readFile(const std::string& name) const {
    std::ifstream in(dir / name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  bool exists(const std::string& name) const { return fs::exists(dir / name); }
  json readJson(const std::string& name) const { return json::parse(readFile(name)); }

  /// World file with the given stars on consecutive passed levels (3 per level).
  static json worldWithStars(int stars) {
    json a = json::array();
    for (int i = 0; i < 25; ++i) {
      int s = std::clamp(stars - 3 * i, 0, 3);
      a.push_back({{"PN", s > 0 ? 1 : 0}, {"S", s}, {"P", s > 0 ? 20000 : 0}});
    }
    return a;
  }
  /// Spread `total` stars over the four world files, World 1 first.
  void writeProgress(int total) {
    for (int w = 1; w <= 4; ++w) {
      int here = std::min(total, 75);
      total -= here;
      writeFile(game::worldFileName(w), worldWithStars(here).dump());
    }
  }
  void writeOptions(int s, int m, int lc) {
    writeFile("options.json", json{{"S", s}, {"M", m}, {"LC", lc}}.dump());
  }

  // --- Looking at the game -------------------------------------------------------------

  template <class T>
  T* scene(const std::string& name) {
    return dynamic_cast<T*>(scenes().find(name));
  }
  /// Every audio call whose file is `path` and whose action is `action`.
  int audioCount(const std::string& action, const std::string& path = "") {
    int n = 0;
    for (auto& e : runtime->audio().log())
      if (e.action == action && (path.empty() || e.path == path)) ++n;
    return n;
  }
  int clicks() { return audioCount("play", "sound/button.wav"); }
  int menuMusicPlays() { return audioCount("play", "sound/menus.mp3"); }
  /// The scene handler calls of one scene (optionally one handler and phase).
  std::vector<PhaseCall> callsOf(const std::string& scene, const std::string& handler = "",
                                 const std::string& phase = "") {
    std::vector<PhaseCall> out;
    for (auto& c : calls)
      if (c.scene == scene && (handler.empty() || c.handler == handler) &&
          (phase.empty() || c.phase == phase))
        out.push_back(c);
    return out;
  }
  int problemsMentioning(const std::string& text) {
    int n = 0;
    for (auto& p : engine::loggedProblems())
      if (p.find(text) != std::string::npos) ++n;
    return n;
  }

  std::vector<PhaseCall> calls;
};

/// The first object named `name` in a tree (depth first), or null.
inline engine::DisplayObject* findByName(engine::Group& root, const std::string& name) {
  for (auto& c : root.children()) {
    if (c->name == name) return c.get();
    if (auto* g = dynamic_cast<engine::Group*>(c.get()))
      if (auto* f = findByName(*g, name)) return f;
  }
  return nullptr;
}

/// Every text of a tree, in drawing order.
inline void collectTexts(engine::Group& root, std::vector<engine::Text*>& out) {
  for (auto& c : root.children()) {
    if (auto* t = dynamic_cast<engine::Text*>(c.get())) out.push_back(t);
    if (auto* g = dynamic_cast<engine::Group*>(c.get())) collectTexts(*g, out);
  }
}

}  // namespace shelltest
