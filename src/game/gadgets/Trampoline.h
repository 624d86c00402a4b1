// The trampoline: a fixed pad that throws the ball back with its placement's bounce.
#pragma once

#include <memory>
#include <vector>

#include "game/play/Gadget.h"

namespace game {

/// The gadget that makes and listens to every trampoline of a level (objects `trampolim`,
/// `trampolim2`, ... in list order).
std::unique_ptr<Gadget> makeTrampolines(const std::vector<TrampolinePlacement>& placements);

}  // namespace game
