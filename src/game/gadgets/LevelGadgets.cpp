#include "game/gadgets/LevelGadgets.h"

#include "game/gadgets/Cannon.h"
#include "game/gadgets/TeleporterPair.h"
#include "game/gadgets/Trampoline.h"

namespace game {

Gadgets levelGadgets(const LevelDefinition& level) {
  Gadgets out;
  if (!level.trampolines.empty()) out.push_back(makeTrampolines(level.trampolines));
  if (level.teleporter) out.push_back(makeTeleporterPair(*level.teleporter));
  if (level.cannon) out.push_back(makeCannon(*level.cannon));
  return out;
}

}  // namespace game
