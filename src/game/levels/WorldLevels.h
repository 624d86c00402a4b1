// The level tables of each world, one source file per world.
#pragma once

#include <vector>

#include "game/levels/LevelDefinition.h"

namespace game {

/// Each world's levels in play order (level n at index n - 1).
const std::vector<LevelDefinition>& world1LevelTable();
const std::vector<LevelDefinition>& world2LevelTable();
const std::vector<LevelDefinition>& world3LevelTable();
const std::vector<LevelDefinition>& world4LevelTable();

}  // namespace game
