// The level scenes: the scene manager makes "mundo" + w + ".lvls.lvl" + n for every level
// that has a definition.
#include "game/play/LevelScenes.h"

#include "engine/Runtime.h"
#include "game/levels/LevelDefinition.h"
#include "game/play/LevelScene.h"
#include "game/play/TerrainShapeSet.h"

namespace game {

namespace {
const LevelDefinition* definitionOf(const std::string& name) {
  int w = 0, n = 0;
  if (!parseLevelSceneName(name, &w, &n)) return nullptr;
  return findLevel(w, n);
}
}  // namespace

void registerLevelScenes(GadgetMaker makeGadgets) {
  engine::rt().scenes().setResolver(
      [makeGadgets](const std::string& name) -> std::unique_ptr<engine::Scene> {
        const LevelDefinition* def = definitionOf(name);
        if (!def) return nullptr;
        // A level is never built without its whole terrain: it would be won by Play alone.
        const std::string terrain =
            levelTerrainProblem(def->worldNumber, def->levelNumber, engine::rt().config().assetsDir);
        if (!terrain.empty()) {
          engine::logError(name + " is not opened: " + terrain);
          return nullptr;
        }
        return std::make_unique<LevelScene>(*def, worldDefinition(def->worldNumber),
                                            makeGadgets ? makeGadgets(*def) : Gadgets{});
      },
      [](const std::string& name) { return definitionOf(name) != nullptr; });
}

}  // namespace game
