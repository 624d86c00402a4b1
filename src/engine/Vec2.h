// A point or a step in the content area, content units (x right, y down).
#pragma once

namespace engine {

struct Vec2 {
  float x = 0, y = 0;
};

}  // namespace engine
