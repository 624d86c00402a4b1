/*
 * Builds a level's gadget list from its definition in a fixed order; all trampolines share one
 * gadget, and a level with none gets an empty list.
 */
#include "game/gadgets/LevelGadgets.h"

#include "game/gadgets/Cannon.h"
#include "game/gadgets/TeleporterPair.h"
#include "game/gadgets/Trampoline.h"

namespace game {

Gadgets levelGadgets(const LevelDefinition& level) {
  Gadgets out;
  if (!level.trampolines.empty()) out.push_back(std::make_unique<Trampolines>(level.trampolines));
  if (level.teleporter) out.push_back(std::make_unique<TeleporterPair>(*level.teleporter));
  if (level.cannon) out.push_back(std::make_unique<Cannon>(*level.cannon));
  return out;
}

}  // namespace game
