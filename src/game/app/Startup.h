// The game's start-up: registers every scene, creates the save files, loads the sound
// registry and goes to the splash.
#pragma once

#include <string>
#include <vector>

namespace game {

struct StartOptions {
  std::string startScene;  ///< --start: go straight to this scene instead of the splash
  std::string socialUrl;   ///< --social-url: overrides the social page address
};

/// Register every scene factory with the runtime's scene manager (no start-up steps).
void registerScenes();
/// The names --start takes, for a message: the registered scenes and each world's levels.
std::string sceneNamesText();
/// What keeps the levels from being built with their whole terrain, one line each (a world's
/// shape file that cannot be read once, else each defined level whose entry is missing or
/// damaged). Empty when every level's terrain is whole.
std::vector<std::string> terrainProblems(const std::string& assetsDir);
/// Run the start-up steps and go to the first scene. Stops the program (status 1, a
/// message naming the file) when the fonts or any level's terrain are missing.
void startGame(const StartOptions& options);

}  // namespace game
