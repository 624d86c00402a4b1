// The game's start-up: registers every scene, creates the save files that are missing,
// sets the shared globals, loads the shell's scenes and the sound registry, then hands
// over to the splash.
#include "game/app/Startup.h"

#include <cstdio>
#include <cstdlib>

#include "engine/Runtime.h"
#include "game/FontTable.h"
#include "game/Navigation.h"
#include "game/SaveFiles.h"
#include "game/SocialPage.h"
#include "game/Sounds.h"
#include "game/gadgets/LevelGadgets.h"
#include "game/levels/LevelDefinition.h"
#include "game/menus/MenuScenes.h"
#include "game/menus/SplashScene.h"
#include "game/play/LevelScenes.h"
#include "game/play/TerrainShapeSet.h"

namespace game {

void registerScenes() {
  registerMenuScenes();
  registerLevelScenes(levelGadgets);
}

std::string sceneNamesText() {
  std::string text;
  for (const std::string& name : engine::rt().scenes().registeredNames())
    text += (text.empty() ? "" : ", ") + name;
  for (int w = 1; w <= kWorldCount; ++w) {
    const auto& levels = worldLevels(w);
    if (levels.empty()) continue;
    text += ", " + levelSceneName(w, levels.front().levelNumber) + " to " +
            levelSceneName(w, levels.back().levelNumber);
  }
  return text;
}

std::vector<std::string> terrainProblems(const std::string& assetsDir) {
  std::vector<std::string> out;
  for (int w = 1; w <= kWorldCount; ++w) {
    const WorldShapeFile& file = worldShapeFile(w, assetsDir);
    if (!file.unreadable.empty()) {  // once for the file, not once for each of its levels
      out.push_back(file.unreadable);
      continue;
    }
    for (const LevelDefinition& level : worldLevels(w)) {
      std::string why = levelTerrainProblem(w, level.levelNumber, assetsDir);
      if (!why.empty()) out.push_back(std::move(why));
    }
  }
  return out;
}

void startGame(const StartOptions& options) {
  // Without its terrain a level would be built open and could be won by Play alone, and
  // that win saved: a broken install stops here instead.
  const std::vector<std::string> terrain = terrainProblems(engine::rt().config().assetsDir);
  if (!terrain.empty()) {
    for (const std::string& why : terrain) engine::logError(why);
    std::fprintf(stderr, "inkhole: cannot start: the levels' terrain is missing or damaged (%s); "
                 "rebuild or reinstall the game's assets\n", terrain.front().c_str());
    std::exit(EXIT_FAILURE);
  }
  if (!registerFonts()) {
    engine::logError("the game's fonts are missing; install the font packages named above");
    std::fprintf(stderr, "inkhole: cannot start without its fonts\n");
    std::exit(EXIT_FAILURE);
  }
  auto& rt = engine::rt();
  socialUrl = options.socialUrl.empty() ? kSocialPageUrl : options.socialUrl;

  rt.system().hideStatusBar();
  resetNavigation();  // nextScene "", actualWorld 1, nextWorldOn 0

  // A save cut short by the end of the process leaves its temporary file; the file itself
  // still holds its old content whole, so the leftover goes.
  rt.storage().removeStaleTemporaries(saveFileNames());
  // The save files must exist before the carousel and the grids load: they read them.
  ensureOptions(kOptionsFile);
  for (int w = 1; w <= kWorldCount; ++w) ensureWorldRecords(worldFileName(w));

  for (const char* s : {"loadscene", "splash", "menu", "options", "mundos"}) rt.scenes().loadScene(s);
  for (int w = 1; w <= kWorldCount; ++w) rt.scenes().loadScene(gridSceneName(w));

  loadSoundRegistry();

  if (!options.startScene.empty())
    rt.scenes().gotoScene(options.startScene);
  else {
    // In a window the splash's picture is read before the first frame, so that its fade-in
    // starts smooth instead of waiting on the picture in its second frame.
    if (auto* renderer = rt.renderer(); renderer && !rt.config().headless)
      renderer->textureSize(SplashScene::kPicture, nullptr, nullptr);
    rt.scenes().gotoScene("splash", {engine::Effect::CrossFade, 1000});
  }
}

}  // namespace game
