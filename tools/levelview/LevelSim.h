// A headless run of one level for design and review: the level's terrain, its stars and black
// hole, a stroke set, and the ball under the same physics the game uses (30 content units per
// metre, gravity 15 m/s^2 down, two 1/60 s steps per 1/30 s frame with 8 velocity and 3
// position iterations; strokes as static boxes 12 wide; restitution mixed as the larger value).
#pragma once

#include <string>
#include <vector>

#include "game/levels/LevelDefinition.h"

namespace levelsim {

struct Pt {
  float x = 0, y = 0;  ///< content units
};
using Stroke = std::vector<Pt>;   ///< the points a finger went through, in order
using StrokeSet = std::vector<Stroke>;
using Piece = std::vector<Pt>;    ///< a convex terrain fixture about the picture's centre

struct Level {
  game::LevelDefinition def;
  std::vector<Piece> pieces;
};

struct RunResult {
  bool captured = false;
  int stars = 0;                 ///< stars picked up before the capture (or by the end)
  bool starTaken[3] = {false, false, false};
  float seconds = 0;             ///< run time until the capture, or the whole run
  float closestToHole = 1e9f;    ///< closest centre distance to the hole after the last star
  float closestToStar[3] = {1e9f, 1e9f, 1e9f};  ///< closest centre distance to each star
  std::vector<Pt> path;          ///< ball centre per frame (when asked for)
};

struct RunOptions {
  int maxFrames = 30 * 20;       ///< 20 s of play
  bool recordPath = false;
  float strokeWidth = 12;        ///< content units
};

/// Reads entry "lvl" + n of a shape-set file; throws std::runtime_error when it is missing.
std::vector<Piece> readPieces(const std::string& shapeSetPath, const std::string& entry);
/// A level from the game's table and a shape-set file.
Level loadLevel(int world, int level, const std::string& shapeSetPath);

/// Reads a solution file {"strokes": [[[x, y], ...], ...]}.
StrokeSet readStrokes(const std::string& path);
void writeStrokes(const std::string& path, const StrokeSet& strokes);

RunResult run(const Level& level, const StrokeSet& strokes, const RunOptions& options = {});

}  // namespace levelsim
