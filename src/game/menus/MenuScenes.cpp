/*
 * Binds scene names to factories, so that the rest of the shell can move between screens by name
 * alone. Registering stores only the factories; rebuildMenuScenes drops the hidden scenes and
 * builds four of them again at once.
 */
#include "game/menus/MenuScenes.h"

#include "engine/Runtime.h"
#include "game/menus/LevelGridScene.h"
#include "game/menus/LineColorScene.h"
#include "game/menus/LoadScene.h"
#include "game/menus/MainMenuScene.h"
#include "game/menus/OptionsScene.h"
#include "game/menus/ResetGameScene.h"
#include "game/menus/SplashScene.h"
#include "game/menus/WorldCarouselScene.h"

namespace game {

namespace {
template <class T>
engine::SceneManager::Factory factory() {
  // T needs a default constructor. The level grids take their world number, so they get a lambda
  // of their own below.
  return [] { return std::make_unique<T>(); };
}
}  // namespace

void registerMenuScenes() {
  auto& scenes = engine::rt().scenes();
  scenes.registerScene("splash", factory<SplashScene>());
  scenes.registerScene("loadscene", factory<LoadScene>());
  scenes.registerScene("menu", factory<MainMenuScene>());
  scenes.registerScene("options", factory<OptionsScene>());
  scenes.registerScene("resetgame", factory<ResetGameScene>());
  scenes.registerScene("linecolor", factory<LineColorScene>());
  scenes.registerScene("mundos", factory<WorldCarouselScene>());
  for (int w = 1; w <= kWorldCount; ++w)
    scenes.registerScene(gridSceneName(w), [w] { return std::make_unique<LevelGridScene>(w); });
}

void rebuildMenuScenes() {
  auto& scenes = engine::rt().scenes();
  // Goes before the builds: the carousel, for one, loads its records in its constructor, so an
  // instance that was kept would still show the old stars.
  scenes.removeHidden();
  for (const std::string& s : {std::string("menu"), std::string("mundos"), gridSceneName(1), std::string("options")})
    scenes.buildScene(s);
}

}  // namespace game
