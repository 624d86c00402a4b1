// The game run headless for tests, benchmarks and the level tools: one runtime with no
// window, the recording audio, the whole-seconds clock on the virtual frame clock, a fresh
// documents directory of its own (removed again at the end) and every scene registered.
// One per process at a time, as the runtime is.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Runtime.h"
#include "game/app/Startup.h"

namespace game {

class HeadlessGame {
 public:
  /// `render`: whether the software renderer is made (screenshots); runs without it are
  /// faster. `keepTrace`: keep every trace line in memory, to be read back.
  explicit HeadlessGame(bool render = false, bool keepTrace = true);
  ~HeadlessGame();
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  engine::Runtime& rt() { return *runtime; }
  /// The start-up steps of the game (save files, sound registry), then straight to
  /// `startScene` as --start does (the splash when empty).
  void start(const std::string& startScene = "");

  std::filesystem::path dir;  ///< the documents directory
  std::unique_ptr<engine::Runtime> runtime;
};

}  // namespace game
