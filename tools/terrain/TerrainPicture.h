// Draws a level's terrain picture from the same outlines that give its collision shapes, so
// that what the player sees is what the ball hits.
#pragma once

#include <string>
#include <vector>

#include "TerrainOutlines.h"
#include "game/levels/LevelDefinition.h"

namespace terrain {

/// The colours of one world's rock, taken from its backdrop's palette.
using TerrainLook = game::TerrainLook;

/// The look of a world, as the worlds' facts in the build's assets give it; any number that
/// is no world gets World 1's.
const TerrainLook& terrainLook(int world);

/// SVG text of the terrain picture: the box is the picture (width x height content units),
/// the solid masses (and the given pieces) are filled, with a lighter rim drawn inside their
/// edges.
std::string terrainSvg(const LevelTerrain& level, const TerrainLook& look = terrainLook(1));

/// Renders SVG text to a PNG of the given pixel size with rsvg-convert. Returns an error
/// text, empty on success.
std::string renderPng(const std::string& svgPath, const std::string& pngPath, int width, int height);

/// Writes DIR/lvlN.png and DIR/lvlN@2x.png for every level of the world's outlines, in the
/// look of world `world`. Returns an error text, empty on success.
std::string drawPictures(const WorldTerrain& world, const std::string& dir, int worldNumber);

/// The `pictures` command of the terrain tools, given its arguments OUTLINES.json DIR [WORLD]
/// (WORLD by default the N of mundoN_outlines.json). Returns the exit status; problems go to
/// stderr.
int picturesCommand(const std::vector<std::string>& args);

}  // namespace terrain
