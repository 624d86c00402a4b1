// A level's stored solution: the strokes a player draws and the taps after Play.
//
//   {"strokes": [[[x, y], ...], ...], "taps": [[F, X, Y], ...]}
//
// Points are content units. Frame 0 is the frame in which the release of Play is delivered;
// a tap delivers "began X Y" in frame F and "ended X Y" in frame F + 1. The first tap's F is
// at least 2, and each later F at least 2 above the previous tap's F + 1. "taps" may be left
// out (no tap).
#pragma once

#include <string>
#include <vector>

#include "engine/Vec2.h"

namespace levelrun {

/// A stroke's points in the order drawn.
using Stroke = std::vector<engine::Vec2>;

struct Tap {
  int frame = 0;
  float x = 0, y = 0;
};

struct Solution {
  std::vector<Stroke> strokes;
  std::vector<Tap> taps;
};

/// Reads a solution from its JSON text; throws std::runtime_error saying what is wrong.
Solution parseSolution(const std::string& text);
/// Reads a solution file; throws std::runtime_error naming the file.
Solution readSolution(const std::string& path);
/// The JSON text: one stroke per line, points rounded to whole units.
std::string solutionJson(const Solution& solution);
/// Writes the file through a temporary beside it, so a stopped writer leaves the old one.
/// Throws std::runtime_error when it cannot be written.
void writeSolution(const std::string& path, const Solution& solution);
/// What breaks the tap rules above, or empty.
std::string tapProblem(const std::vector<Tap>& taps);

/// data/solutions/mundoW/lvlK.json under `root`.
std::string solutionPath(const std::string& root, int world, int level);

}  // namespace levelrun
