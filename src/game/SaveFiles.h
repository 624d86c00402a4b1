// The save files: "options.json" (GameOptions) and "M1.json".."M4.json" (WorldRecords).
//
// Readers never crash on a bad file: an unreadable, empty or undecodable file gives the
// defaults (with one warning), and a value of the wrong type or out of range gives the
// default for that value alone. A damaged file is kept as "<name>.bad" the next time the
// game saves over it; while that copy cannot be made, the damaged file stays and is not
// saved over. Writes are atomic, and a save says whether it reached the disk.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/levels/LevelDefinition.h"

namespace game {

constexpr const char* kOptionsFile = "options.json";

struct GameOptions {
  int S = 1;   ///< sound effects, 1 on / 0 off
  int M = 1;   ///< music, 1 on / 0 off
  int LC = 1;  ///< line colour 1..9
};

struct LevelRecord {
  int PN = 0;  ///< 1 once passed
  int S = 0;   ///< stars 0..3
  int P = 0;   ///< points
};

constexpr int kLevelsPerWorld = 25;
using WorldRecords = std::array<LevelRecord, kLevelsPerWorld>;

/// "M" + world + ".json"
std::string worldFileName(int world);

/// Write the defaults unless the file can be opened for reading.
void ensureOptions(const std::string& name);
void ensureWorldRecords(const std::string& name);
/// The names of every file the game keeps: "options.json", "M1.json".."M4.json" and their
/// ".bad" copies.
std::vector<std::string> saveFileNames();

GameOptions loadOptions(const std::string& name);
/// True once the file holds the new content; false (with an error logged) when it does not.
bool saveOptions(const std::string& name, const GameOptions& options);
WorldRecords loadWorldRecords(const std::string& name);
bool saveWorldRecords(const std::string& name, const WorldRecords& records);

/// Sum of S over one world's records, and over every world's file.
int worldStars(const WorldRecords& records);
int totalStars();

}  // namespace game
