// Draws a level as the viewer shows it: terrain, stars, black hole, ball start, strokes and
// the ball's path, as SVG text over the 640 x 960 content area.
#pragma once

#include <string>

#include "LevelSim.h"

namespace levelsim {

/// `terrainPicture`: path of the level's terrain PNG, or empty to draw the fixtures instead.
std::string levelSvg(const Level& level, const StrokeSet& strokes, const RunResult& result,
                     const std::string& terrainPicture, const std::string& caption);

}  // namespace levelsim
