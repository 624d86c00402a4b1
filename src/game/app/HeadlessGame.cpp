/*
 * Wraps a windowless runtime around a temporary directory that lives as long as the object.
 * Construction only prepares the runtime and its scenes; start then runs the game's start-up
 * steps.
 */
#include "game/app/HeadlessGame.h"

#include <unistd.h>

#include <atomic>
#include <random>

namespace game {

namespace fs = std::filesystem;

HeadlessGame::HeadlessGame(bool render, bool keepTrace) {
  // A name no other run of this or another process takes: process id, a counter, a random.
  static std::atomic<int> counter{0};
  std::random_device rd;
  dir = fs::temp_directory_path() / ("inkhole-headless-" + std::to_string(::getpid()) + "-" +
                                     std::to_string(++counter) + "-" + std::to_string(rd()));
  fs::create_directories(dir);
  engine::RuntimeConfig cfg;
  cfg.headless = true;
  cfg.render = render;
  cfg.audio = engine::Audio::Backend::Recording;
  cfg.dataDir = dir.string();
  runtime = std::make_unique<engine::Runtime>(cfg);
  runtime->trace().keepInMemory = keepTrace;
  runtime->system().openForReal = false;
  registerScenes();
}

// The runtime goes first, since the directory holds its data. The error_code overload keeps a
// failed removal from throwing out of the destructor.
HeadlessGame::~HeadlessGame() {
  runtime.reset();
  std::error_code ec;
  fs::remove_all(dir, ec);
}

void HeadlessGame::start(const std::string& startScene) {
  StartOptions o;
  o.startScene = startScene;
  startGame(o);
}

}  // namespace game
