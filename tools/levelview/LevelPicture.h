// The viewer's picture: the game's own screenshot of the level with its strokes drawn, and
// over it the ball's path and the marks of what happened on the way, as SVG text over the
// 640 x 960 content area.
#pragma once

#include <string>

#include "LevelRun.h"

namespace levelview {

/// `screenshot`: the PNG the game saved just before Play (absolute path).
std::string levelSvg(const std::string& screenshot, const levelrun::RunResult& result, const std::string& caption);

}  // namespace levelview
