// The turning star picture behind the menus and the loading screen.
#pragma once

#include <memory>

#include "engine/Display.h"

namespace game {

/// "images/main/movingobj.png" at 1500 x 1500 centred at (320, 460), angle 0.
std::shared_ptr<engine::Image> makeStarField(engine::Group& parent);
/// The common backdrop "images/main/mbg.png" at 760 x 1160 centred at (320, 480).
std::shared_ptr<engine::Image> makeBackdrop(engine::Group& parent);
/// One frame's turn: 0.3 degrees clockwise.
void spinStarField(engine::DisplayObject& field);

}  // namespace game
