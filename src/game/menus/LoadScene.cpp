#include "game/menus/LoadScene.h"

#include "engine/Runtime.h"
#include "game/Music.h"
#include "game/Navigation.h"

namespace game {

void LoadScene::create() {
  makeMenuBackground("lsbgstars");
  blackholespin = picture("images/bigblackhole.png", 500, 449, 320, 380, "blackholespin");
  picture("images/loading.png", 343, 90, 320, 760, "loading");
}

void LoadScene::show(engine::Phase phase) {
  if (phase == engine::Phase::Will) {
    menuIn([this] { blackholespin->rotation += 3; });
    return;
  }
  resetAllMusic();
  startLoading();
}

void LoadScene::startLoading() {
  auto& scenes = engine::rt().scenes();
  scenes.removeHidden();
  for (int w = 1; w <= kWorldCount; ++w) scenes.removeScene(gridSceneName(w));
  scenes.removeScene("mundos");
  const std::string target = nextScene;
  nextBuilt = !target.empty() && scenes.buildScene(target);
  if (!nextBuilt) {
    engine::logError("loading screen: cannot build the scene \"" + target +
                     "\"; staying on the loading screen");
    engine::rt().trace().event("loadFailed", {{"scene", target}});
    return;
  }
  // Its pictures load while this screen waits (the renderer decodes what new objects show
  // ahead of their first draw), so that its first frame finds them ready.
  // Then on to the scene that nextScene names at that moment.
  engine::rt().timers().after(
      kWaitMs, [] { engine::rt().scenes().gotoScene(nextScene); }, lifetime());
}

void LoadScene::hide(engine::Phase phase) {
  if (phase == engine::Phase::Will) menuOut();
}

}  // namespace game
