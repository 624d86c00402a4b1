// The level definitions as JSON, for --dump-levels and the level tools.
#include "game/levels/DumpLevels.h"

namespace game {

nlohmann::json levelDefinitionJson(const LevelDefinition& d) { return d; }

nlohmann::json allLevelsJson() {
  nlohmann::json all = nlohmann::json::object();
  for (int w = 1; w <= kWorldCount; ++w)
    for (const LevelDefinition& d : worldLevels(w))
      all[levelSceneName(d.worldNumber, d.levelNumber)] = d;
  return all;
}

std::string dumpLevels() { return allLevelsJson().dump(2) + "\n"; }

}  // namespace game
