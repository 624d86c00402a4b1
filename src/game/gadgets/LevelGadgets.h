// Which gadgets a level gets, and in what order.
#pragma once

#include "game/play/Gadget.h"

namespace game {

/// The gadgets of a level, from its definition: its trampolines (built after the black hole,
/// before the ball), then its teleporter pair and its cannon (built after the ball, the cannon
/// last, so it is drawn over the ball it holds).
Gadgets levelGadgets(const LevelDefinition& level);

}  // namespace game
