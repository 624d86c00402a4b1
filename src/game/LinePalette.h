// The nine colours a drawn line can have, chosen in the line-colour screen.
#pragma once

#include <array>

namespace game {

/// The nine line colours, 0..255, indexed by LC (index 0 unused, so colorR[LC]).
inline constexpr std::array<int, 10> colorR = {0, 9, 154, 69, 246, 90, 177, 255, 218, 252};
inline constexpr std::array<int, 10> colorG = {0, 235, 0, 18, 7, 255, 190, 111, 244, 178};
inline constexpr std::array<int, 10> colorB = {0, 249, 0, 82, 193, 0, 255, 78, 40, 1};

}  // namespace game
