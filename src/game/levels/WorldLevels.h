// The level tables of each world, one source file per world.
#pragma once

#include <vector>

#include "game/levels/LevelDefinition.h"

namespace game {

/// World 1's levels in play order (level n at index n - 1).
const std::vector<LevelDefinition>& world1LevelTable();

}  // namespace game
