// The nine colours a drawn line can have, chosen in the line-colour screen.
#pragma once

#include <array>

namespace game {

/// The nine line colours, 0..255, indexed by LC (index 0 unused, so colorR[LC]).
extern std::array<int, 10> colorR, colorG, colorB;

/// Set the palette to its start-up values.
void resetLinePalette();

}  // namespace game
