// Writes a world's terrain shape set: per level entry, its convex fixtures with the terrain's
// fixed physical values, in the export form the game reads.
#pragma once

#include <string>
#include <vector>

#include "TerrainOutlines.h"

namespace terrain {

struct LevelPieces {
  std::string entry;
  std::vector<Polygon> pieces;
};

/// Every level's pieces: given pieces stay exactly as they are, masses are split.
std::vector<LevelPieces> buildPieces(const WorldTerrain& world);

/// The shape-set JSON text of the pieces.
std::string shapeSetJson(const std::vector<LevelPieces>& levels);

}  // namespace terrain
