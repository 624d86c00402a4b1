// Draws a level's terrain picture from the same outlines that give its collision shapes, so
// that what the player sees is what the ball hits.
#pragma once

#include <string>

#include "TerrainOutlines.h"

namespace terrain {

/// SVG text of the terrain picture: the box is the picture (width x height content units),
/// the solid masses are filled, with a lighter rim drawn inside their edges.
std::string terrainSvg(const LevelTerrain& level);

/// Renders SVG text to a PNG of the given pixel size with rsvg-convert. Returns an error
/// text, empty on success.
std::string renderPng(const std::string& svgPath, const std::string& pngPath, int width, int height);

}  // namespace terrain
