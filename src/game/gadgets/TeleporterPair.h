// The teleporter pair: moves the ball from its entry to its exit, keeping its speed.
#pragma once

#include <memory>

#include "game/play/Gadget.h"

namespace game {

/// The gadget of a level's teleporter pair (objects `teleporteOn` and `teleporteOff`).
std::unique_ptr<Gadget> makeTeleporterPair(const TeleporterPlacement& placement);

}  // namespace game
