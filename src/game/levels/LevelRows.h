// The rows a world's level table is written in, and their join into level definitions.
//
// A world's levels are given as separate tables, one per kind of value: the base row of each
// level, then the trampolines (one row per pad, in creation order), the cannons and the
// teleporter pairs (one row per level that has one). `joinLevelRows` puts them together.
#pragma once

#include <vector>

#include "game/levels/LevelDefinition.h"

namespace game {

struct BaseRow {
  int level;
  float terrainX, terrainY, terrainWidth, terrainHeight;
  float ballStartX, ballStartY;
  float holeX, holeY;
  float star1X, star1Y, star2X, star2Y, star3X, star3Y;
};

/// One pad of a level; a level's rows are in creation order.
struct TrampolineRow {
  int level;
  float x, y, rotation, bounce, friction, width;
};

struct CannonRow {
  int level;
  float cannonX, cannonY, cannonMinAngle, cannonMaxAngle;
  Sweep cannonFirstSweep;
  float cannonSweepStep, cannonStartRotation, cannonSpeed;
  bool cannonFireClick;
};

struct TeleporterRow {
  int level;
  float teleporterInX, teleporterInY, teleporterOutX, teleporterOutY;
};

struct TitleColourRow {
  int level;
  Rgb colour;
};

struct WorldTableRows {
  std::vector<BaseRow> base;
  std::vector<TrampolineRow> trampolines;
  std::vector<CannonRow> cannons;
  std::vector<TeleporterRow> teleporters;
  std::vector<TitleColourRow> titleColours;
};

/// The definitions of one world's levels in the order of the base rows. A gadget row whose
/// level has no base row, or a second cannon, pair or colour for one level, is a slip in the
/// table and throws std::logic_error.
std::vector<LevelDefinition> joinLevelRows(int world, const WorldTableRows& rows);

}  // namespace game
