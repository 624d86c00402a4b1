// --dump-levels: every level definition the game read, as one JSON document keyed by scene
// name, with the definition's own field names.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "game/levels/LevelDefinition.h"

namespace game {

/// The definition's JSON form (to_json).
nlohmann::json levelDefinitionJson(const LevelDefinition& d);
/// {"mundo1.lvls.lvl1": {...}, ...} over every world.
nlohmann::json allLevelsJson();
/// The document as printed (indented by two spaces, with a final newline).
std::string dumpLevels();

}  // namespace game
