// The worlds' facts and every level, read from the data files of the assets folder:
//
//   data/worlds.json                    a list of the kWorldCount worlds, World 1 first, each
//                                       with WorldDefinition's fields under their own names
//   data/levels/mundoN.json             World N's levels, {"mundoN.lvls.lvlK": {...}, ...} with
//                                       LevelDefinition's fields (the --dump-levels shape, less
//                                       the terrain box); levels 1 up to the last, no gap
//   data/terrain/mundoN_outlines.json   the terrain's authored outlines; each level's terrain
//                                       box is the "width" and "height" of its entry "lvlK"
//
// Every value is checked when read. A bad one is an error naming the file, the level and the
// field, and the game does not start on it.
#pragma once

#include <string>
#include <vector>

#include "game/levels/LevelDefinition.h"

namespace game {

struct GameData {
  PerWorld<WorldDefinition> worlds;
  PerWorld<std::vector<LevelDefinition>> levels;  ///< in play order: level n at index n - 1
};

/// The worlds file's text: the kWorldCount worlds. Throws LevelDataError "FILE: world N: FIELD: ...".
PerWorld<WorldDefinition> worldsFromJson(const std::string& text, const std::string& file);
/// One world's levels file's text, in play order, without their terrain boxes. Throws
/// LevelDataError "FILE: mundoN.lvls.lvlK: FIELD: ...".
std::vector<LevelDefinition> levelsFromJson(int world, const std::string& text, const std::string& file);
/// Gives each level the terrain box of its entry in the world's outlines file's text. Throws
/// LevelDataError "FILE: lvlK: ..." for a level without an entry or a box.
void takeTerrainBoxes(std::vector<LevelDefinition>& levels, const std::string& outlinesText,
                      const std::string& file);

/// Reads and checks the worlds file under assetsDir. Throws LevelDataError.
PerWorld<WorldDefinition> readWorlds(const std::string& assetsDir);
/// Reads and checks every data file under assetsDir. Throws LevelDataError.
GameData readGameData(const std::string& assetsDir);

/// Reads the game's data from assetsDir and uses it from now on; false (with the error's
/// text, and nothing changed) when it cannot be read or holds a bad value. Called once, at
/// start-up, before any level or world is looked up.
bool loadGameData(const std::string& assetsDir, std::string* error);
/// The data in use: what loadGameData read (the game does so at start-up), else what the
/// build's assets folder holds, read on first use (tools and tests). Throws LevelDataError
/// when that read fails.
const GameData& gameData();

}  // namespace game
