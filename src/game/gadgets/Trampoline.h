// The trampoline: a fixed pad that throws the ball back with its placement's bounce.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Display.h"
#include "game/play/Gadget.h"

namespace game {

/// The gadget that makes and listens to every trampoline of a level (objects `trampolim`,
/// `trampolim2`, ... in list order).
std::unique_ptr<Gadget> makeTrampolines(const std::vector<TrampolinePlacement>& placements);

/// The body polygon of every trampoline, content units about the picture's centre; it does
/// not follow the picture's width.
const std::vector<engine::Vec2>& trampolineShape();
/// The object name of the trampoline at `index` (from 0) of a level's list.
std::string trampolineName(size_t index);

}  // namespace game
