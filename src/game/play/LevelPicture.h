// Named pictures and two-frame buttons placed in a group of the level: every fixed picture
// and button of the level scene and of its panels is made this way.
#pragma once

#include <memory>
#include <string>

#include "engine/Display.h"

namespace game {

inline std::shared_ptr<engine::Image> levelPicture(engine::Group& parent, const std::string& path,
                                                   float w, float h, float x, float y,
                                                   const std::string& name) {
  auto img = engine::Image::make(&parent, path, w, h);
  img->x = x;
  img->y = y;
  img->name = name;
  return img;
}

/// A two-frame button sheet (frame 1 normal, frame 2 pressed), showing frame 1.
inline std::shared_ptr<engine::Sprite> levelButton(engine::Group& parent, const std::string& sheet, float w,
                                                   float h, float x, float y, const std::string& name) {
  auto s = engine::Sprite::make(&parent, sheet, w, h, 2);
  s->x = x;
  s->y = y;
  s->name = name;
  s->setFrame(1);
  return s;
}

}  // namespace game
