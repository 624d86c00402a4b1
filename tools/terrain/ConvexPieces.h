// Splits a terrain outline into convex pieces of 3 to 8 vertices that share whole edges.
#pragma once

#include <string>
#include <vector>

#include "TerrainOutlines.h"

namespace terrain {

constexpr size_t kMaxPieceVertices = 8;

/// The outline's convex pieces, each clockwise on the screen (positive signed area, y down),
/// without collinear vertices. Throws std::runtime_error when the outline is not a simple
/// polygon.
std::vector<Polygon> convexPieces(const Polygon& outline);

/// Splits a convex polygon of more than kMaxPieceVertices vertices into a fan of pieces that
/// share their cut edges; smaller ones come back as they are.
std::vector<Polygon> splitLargePiece(const Polygon& convex);

/// Removes vertices that lie on the straight line through their neighbours, or so near it
/// that the game counts them in line.
Polygon withoutCollinear(const Polygon& polygon);

}  // namespace terrain
