// The constants of one level and of one world, and their one JSON form.
//
// Positions and sizes in content units; angles in degrees, clockwise positive (a cannon's 0
// has its barrel pointing up); speeds in content units per second.
#pragma once

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Vec2.h"

namespace game {

/// The game's worlds, numbered 1 to kWorldCount: the carousel's pages, the grids "mundo1" ..,
/// the save files "M1.json" .. and the data files each hold one per world.
constexpr int kWorldCount = 4;

/// One value per world, indexed by world number 1..kWorldCount.
template <class T>
class PerWorld {
 public:
  T& operator[](int world) { return values_.at(world - 1); }
  const T& operator[](int world) const { return values_.at(world - 1); }
  auto begin() { return values_.begin(); }
  auto end() { return values_.end(); }
  auto begin() const { return values_.begin(); }
  auto end() const { return values_.end(); }

 private:
  std::array<T, kWorldCount> values_{};
};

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

/// A level or world field with a bad value, or a file that cannot be read: the text names the
/// file, the level and the field.
struct LevelDataError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// A level's fields under their own names, as --dump-levels prints them and the level files
/// give them ("cannonFirstSweep": "clockwise" or "anticlockwise", "levelTitleColour": [r, g, b]);
/// the gadget fields are there only when the level has the gadget, whole values print as whole
/// numbers. from_json throws LevelDataError naming the field for a missing, unknown or bad
/// value; it takes the terrain box (terrainWidth, terrainHeight) when given, which the level
/// files leave to the terrain outlines (LevelData.h).
void to_json(nlohmann::json& j, const LevelDefinition& d);
void from_json(const nlohmann::json& j, LevelDefinition& d);

struct PagePicture {
  std::string path;
  float width = 0, height = 0, x = 0, y = 0;  ///< shown size and centre
};

/// The colours of a world's rock in its terrain pictures ("#rrggbb").
struct TerrainLook {
  std::string rockTop, rockBottom;   ///< the rock's gradient, top to bottom
  std::array<std::string, 3> speck;  ///< small stones in the rock, darkest first
  std::string edge;                  ///< the dark outline at the very edge
  std::string band;                  ///< the light rim just inside it
};

struct WorldDefinition {
  int worldNumber = 1;
  Rgb levelTitleColour;  ///< the pause title's dark copies
  Rgb labelTint;         ///< the carousel's star sum label of the open world
  std::string music;     ///< the world's music track, under the assets folder
  PagePicture tutorialPanelImage;
  std::vector<PagePicture> tutorialPageImages;  ///< may be empty: the panel is the one page
  /// Whether create ends with one per-frame step (Worlds 1 and 2), so the first frame shows
  /// the black hole already turned once.
  bool frameAtCreate = true;
  int unlockStars = 0;  ///< stars in total that open the world on the carousel
  TerrainLook terrainLook;
};

/// A world's facts as the world file gives them; same errors as a level's.
void to_json(nlohmann::json& j, const WorldDefinition& d);
void from_json(const nlohmann::json& j, WorldDefinition& d);

/// "mundo" + w + ".lvls.lvl" + n
std::string levelSceneName(int world, int level);
/// "mundo" + w: the world's level grid.
std::string gridSceneName(int world);
/// "mundo" + w + "/objects/lvl" + n + ".png": the level's terrain picture.
std::string terrainPicturePath(int world, int level);
/// Parse a level scene name; false when it is not one.
bool parseLevelSceneName(const std::string& name, int* world, int* level);

/// Every level definition the game holds, for one world (levels in order; empty for a number
/// that is no world). Read from the data files (LevelData.h).
const std::vector<LevelDefinition>& worldLevels(int world);
/// One level's definition, or null when the game has none.
const LevelDefinition* findLevel(int world, int level);
/// A world's facts; any number that is no world gets World 1's.
const WorldDefinition& worldDefinition(int world);

}  // namespace game
