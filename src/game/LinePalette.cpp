// The line palette's start-up values.
#include "game/LinePalette.h"

namespace game {

std::array<int, 10> colorR, colorG, colorB;

void resetLinePalette() {
  colorR = {0, 9, 154, 69, 246, 90, 177, 255, 218, 252};
  colorG = {0, 235, 0, 18, 7, 255, 190, 111, 244, 178};
  colorB = {0, 249, 0, 82, 193, 0, 255, 78, 40, 1};
}

}  // namespace game
