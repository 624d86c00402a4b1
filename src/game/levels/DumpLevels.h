// --dump-levels: every level definition the game holds, as one JSON document keyed by
// scene name, with the definition's own field names.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "game/levels/LevelDefinition.h"

namespace game {

nlohmann::json levelDefinitionJson(const LevelDefinition& d);
/// {"mundo1.lvls.lvl1": {...}, ...} over Worlds 1 to 4.
nlohmann::json allLevelsJson();
/// The document as printed (indented by two spaces, with a final newline).
std::string dumpLevels();

}  // namespace game
