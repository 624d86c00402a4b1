// Placeholder until the shell lands: goes straight to --start's scene.
#include "game/app/Startup.h"

#include "engine/Runtime.h"

namespace game {

void registerScenes() {}

void startGame(const StartOptions& options) {
  if (!options.startScene.empty()) engine::rt().scenes().gotoScene(options.startScene);
}

}  // namespace game
