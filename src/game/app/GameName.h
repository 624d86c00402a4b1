// The game's names as the engine shows them: the window's title, the folder of the save
// files in the user's data directory, and the start of every log line.
#pragma once

namespace game {

inline constexpr const char* kGameTitle = "Inkhole";
inline constexpr const char* kDataFolder = "inkhole";
inline constexpr const char* kLogName = "inkhole";

}  // namespace game
