// The star picture turning behind the menus, and the menus' common backdrop.
#include "game/StarField.h"

namespace game {

std::shared_ptr<engine::Image> makeStarField(engine::Group& parent) {
  auto field = engine::Image::make(&parent, "images/main/movingobj.png", 1500, 1500);
  field->x = 320;
  field->y = 460;
  return field;
}

std::shared_ptr<engine::Image> makeBackdrop(engine::Group& parent) {
  auto bg = engine::Image::make(&parent, "images/main/mbg.png", 760, 1160);
  bg->x = 320;
  bg->y = 480;
  return bg;
}

void spinStarField(engine::DisplayObject& field) { field.rotation += 0.3f; }

}  // namespace game
