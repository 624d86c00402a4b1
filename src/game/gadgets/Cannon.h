// The cannon: swings to and fro, catches the ball and fires it on a tap.
#pragma once

#include <memory>

#include "game/play/Gadget.h"

namespace game {

/// The gadget of a level's cannon (the object `canhao`).
std::unique_ptr<Gadget> makeCannon(const CannonPlacement& placement);

}  // namespace game
