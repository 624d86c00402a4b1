// Placeholder until the assets land.
#include "game/FontTable.h"

namespace game {

bool registerFonts() { return true; }

}  // namespace game
