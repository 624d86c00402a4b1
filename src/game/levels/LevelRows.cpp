// Joins a world's level tables into its level definitions.
#include "game/levels/LevelRows.h"

#include <stdexcept>
#include <string>

namespace game {

namespace {

// Linear search by level number, so the tables may list levels in any order and with gaps. The
// reference points into the vector, so it holds only until the vector grows; the callers use it
// after the last base row is in.
LevelDefinition& levelOf(std::vector<LevelDefinition>& levels, int world, int level,
                         const char* table) {
  for (LevelDefinition& d : levels)
    if (d.levelNumber == level) return d;
  throw std::logic_error("World " + std::to_string(world) + ": a " + table + " row names level " +
                         std::to_string(level) + ", which has no base row");
}

// The caller works out `taken` before it stores the new value, so a repeated row throws instead of
// silently replacing the first.
void once(bool taken, int world, int level, const char* what) {
  if (taken)
    throw std::logic_error("World " + std::to_string(world) + " level " + std::to_string(level) +
                           " has a second " + what);
}

}  // namespace

std::vector<LevelDefinition> joinLevelRows(int world, const WorldTableRows& rows) {
  std::vector<LevelDefinition> levels;
  for (const BaseRow& b : rows.base) {
    // Compares the new row with each level joined so far; the first row has nothing to compare
    // with and passes.
    for (const LevelDefinition& d : levels) once(d.levelNumber == b.level, world, b.level, "base row");
    LevelDefinition d;
    d.worldNumber = world;
    d.levelNumber = b.level;
    d.terrainX = b.terrainX;
    d.terrainY = b.terrainY;
    d.terrainWidth = b.terrainWidth;
    d.terrainHeight = b.terrainHeight;
    d.ballStartX = b.ballStartX;
    d.ballStartY = b.ballStartY;
    d.holeX = b.holeX;
    d.holeY = b.holeY;
    d.star1X = b.star1X;
    d.star1Y = b.star1Y;
    d.star2X = b.star2X;
    d.star2Y = b.star2Y;
    d.star3X = b.star3X;
    d.star3Y = b.star3Y;
    levels.push_back(d);
  }
  // Pads have no `once` check because a level may have several. Appending keeps row order: rows
  // for levels 2, 5, 2 give level 2 its first and third pad in that order.
  for (const TrampolineRow& t : rows.trampolines)
    levelOf(levels, world, t.level, "trampoline")
        .trampolines.push_back({t.x, t.y, t.rotation, t.bounce, t.friction, t.width});
  for (const CannonRow& c : rows.cannons) {
    LevelDefinition& d = levelOf(levels, world, c.level, "cannon");
    once(d.cannon.has_value(), world, c.level, "cannon");
    // Filled by position, so the order must match CannonPlacement's fields; two swapped floats
    // would still compile.
    d.cannon = CannonPlacement{c.cannonX,          c.cannonY,         c.cannonMinAngle,
                               c.cannonMaxAngle,   c.cannonFirstSweep, c.cannonSweepStep,
                               c.cannonStartRotation, c.cannonSpeed,  c.cannonFireClick};
  }
  for (const TeleporterRow& t : rows.teleporters) {
    LevelDefinition& d = levelOf(levels, world, t.level, "teleporter");
    once(d.teleporter.has_value(), world, t.level, "teleporter pair");
    d.teleporter =
        TeleporterPlacement{t.teleporterInX, t.teleporterInY, t.teleporterOutX, t.teleporterOutY};
  }
  // A level without a row here keeps an empty colour, which leaves the world's own in force.
  for (const TitleColourRow& c : rows.titleColours) {
    LevelDefinition& d = levelOf(levels, world, c.level, "title colour");
    once(d.levelTitleColour.has_value(), world, c.level, "title colour");
    d.levelTitleColour = c.colour;
  }
  return levels;
}

}  // namespace game
