// The constants of one level and of one world.
//
// Positions and sizes in content units; angles in degrees, clockwise positive (a cannon's 0
// has its barrel pointing up); speeds in content units per second.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/Vec2.h"

namespace game {

struct Rgb {
  int r = 0, g = 0, b = 0;  ///< 0..255
};

/// One trampoline of a level, in the order of creation.
struct TrampolinePlacement {
  float x = 0, y = 0;     ///< centre
  float rotation = 0;     ///< degrees clockwise; 0 is the pad as drawn
  float bounce = 1;
  float friction = 0;
  float width = 0;        ///< picture width in content units
};

enum class Sweep { Clockwise, Anticlockwise };

/// A level's cannon (Worlds 3 and 4).
struct CannonPlacement {
  float cannonX = 0, cannonY = 0;
  float cannonMinAngle = 0, cannonMaxAngle = 0;  ///< swing range, degrees
  Sweep cannonFirstSweep = Sweep::Clockwise;
  float cannonSweepStep = 2;                     ///< degrees per frame
  float cannonStartRotation = 0;                 ///< degrees, within the swing range
  float cannonSpeed = 0;                         ///< content units per second
  bool cannonFireClick = false;
};

/// A level's teleporter pair (World 4).
struct TeleporterPlacement {
  float teleporterInX = 0, teleporterInY = 0, teleporterOutX = 0, teleporterOutY = 0;
};

struct LevelDefinition {
  int worldNumber = 1;
  int levelNumber = 1;
  float terrainX = 0, terrainY = 0, terrainWidth = 0, terrainHeight = 0;
  float ballStartX = 0, ballStartY = 0;
  float holeX = 0, holeY = 0;
  float star1X = 0, star1Y = 0, star2X = 0, star2Y = 0, star3X = 0, star3Y = 0;

  std::vector<TrampolinePlacement> trampolines;
  std::optional<CannonPlacement> cannon;
  std::optional<TeleporterPlacement> teleporter;
  std::optional<Rgb> levelTitleColour;  ///< replaces the world's when set
};

/// The three stars' centres of a level, star 1 first.
inline std::array<engine::Vec2, 3> starPositions(const LevelDefinition& d) {
  return {{{d.star1X, d.star1Y}, {d.star2X, d.star2Y}, {d.star3X, d.star3Y}}};
}

struct PagePicture {
  std::string path;
  float width = 0, height = 0, x = 0, y = 0;  ///< shown size and centre
};

struct WorldDefinition {
  int worldNumber = 1;
  Rgb levelTitleColour;
  PagePicture tutorialPanelImage;
  std::vector<PagePicture> tutorialPageImages;  ///< may be empty: the panel is the one page
  /// Whether create ends with one per-frame step (Worlds 1 and 2), so the first frame shows
  /// the black hole already turned once.
  bool frameAtCreate = true;
};

/// "mundo" + w + ".lvls.lvl" + n
std::string levelSceneName(int world, int level);
/// Parse a level scene name; false when it is not one.
bool parseLevelSceneName(const std::string& name, int* world, int* level);

/// Every level definition the game holds, for one world (levels in order; a world whose
/// levels are not all defined yet holds fewer than 25).
const std::vector<LevelDefinition>& worldLevels(int world);
/// One level's definition, or null when the game has none.
const LevelDefinition* findLevel(int world, int level);
const WorldDefinition& worldDefinition(int world);

}  // namespace game
