// The star picture turning behind the menus, and the menus' common backdrop.
#include "game/StarField.h"

namespace game {

std::shared_ptr<engine::Image> makeStarField(engine::Group& parent) {
  // The star field and the backdrop show on every menu screen and on the loading screen:
  // their pictures stay for the whole run (claimed once, never given up), so that no
  // screen, the loading screen after a level least of all, waits for them to load again.
  [[maybe_unused]] static const auto* kept = new engine::PictureUse("images/main/movingobj.png");
  auto field = engine::Image::make(&parent, "images/main/movingobj.png", 1500, 1500);
  field->x = 320;
  field->y = 460;
  return field;
}

std::shared_ptr<engine::Image> makeBackdrop(engine::Group& parent) {
  [[maybe_unused]] static const auto* kept = new engine::PictureUse("images/main/mbg.png");
  auto bg = engine::Image::make(&parent, "images/main/mbg.png", 760, 1160);
  bg->x = 320;
  bg->y = 480;
  return bg;
}

void spinStarField(engine::DisplayObject& field) { field.rotation += 0.3f; }

}  // namespace game
