// The authored terrain of one world: per level, the picture box, pieces given as they stand
// (kept exactly, first in the entry and in their order) and solid masses as closed outlines
// (split into convex pieces by the tool, after the given pieces).
#pragma once

#include <map>
#include <string>
#include <vector>

namespace terrain {

/// An outline's corner in whole content units about the picture's centre, y down. Whole
/// numbers on purpose (not the game's float engine::Vec2): the outlines are authored on the
/// unit grid, and the tool's tests for collinear corners, winding and convexity are exact
/// cross products that a float would round.
struct Point {
  long x = 0, y = 0;
};
using Polygon = std::vector<Point>;

struct LevelTerrain {
  std::string entry;             ///< "lvl" + level number
  int width = 0, height = 0;     ///< the picture box, content units
  std::vector<Polygon> masses;   ///< closed outlines, any winding, split after the pieces
  std::vector<Polygon> pieces;   ///< convex pieces kept exactly as given, first in the entry
};

struct WorldTerrain {
  std::vector<LevelTerrain> levels;  ///< in level order
};

/// Reads an outlines file; throws std::runtime_error with the file and entry on bad data.
WorldTerrain readOutlines(const std::string& path);

/// The world of an outlines file named "mundoN_outlines.json" (any folder), or 0.
int worldOfOutlinesPath(const std::string& path);

/// Twice the signed area (positive: clockwise on the screen, y down).
long twiceSignedArea(const Polygon& polygon);

}  // namespace terrain
