// The game's start-up: registers every scene, creates the save files, loads the sound
// registry and goes to the splash.
#pragma once

#include <string>

namespace game {

struct StartOptions {
  std::string startScene;  ///< --start: go straight to this scene instead of the splash
  std::string socialUrl;   ///< --social-url: overrides the social page address
};

/// Register every scene factory with the runtime's scene manager (no start-up steps).
void registerScenes();
/// Run the start-up steps and go to the first scene.
void startGame(const StartOptions& options);

}  // namespace game
