// The level scenes: the scene manager makes "mundo" + w + ".lvls.lvl" + n for every level
// that has a definition.
#include "game/play/LevelScenes.h"

#include "engine/Runtime.h"
#include "game/levels/LevelDefinition.h"
#include "game/play/LevelScene.h"

namespace game {

void registerLevelScenes() {
  engine::rt().scenes().setResolver([](const std::string& name) -> std::unique_ptr<engine::Scene> {
    int w = 0, n = 0;
    if (!parseLevelSceneName(name, &w, &n)) return nullptr;
    const LevelDefinition* def = findLevel(w, n);
    if (!def) return nullptr;
    return std::make_unique<LevelScene>(*def, worldDefinition(w));
  });
}

}  // namespace game
