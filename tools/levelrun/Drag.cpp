/*
 * Turns a recorded stroke into the touch points a drag would deliver frame by frame, rounded to a
 * pixel grid, and supplies a set of grids to try it on.
 */
#include "Drag.h"

#include <cmath>
#include <cstdio>

namespace levelrun {

// Floors to a whole pixel and maps back: at 0.5 pixels per unit and no offset, 201 becomes pixel
// 100, then 200.
engine::Vec2 onPixelGrid(engine::Vec2 p, const DragGrid& g) {
  const float px = std::floor(p.x * g.pixelsPerUnit + g.offsetX);
  const float py = std::floor(p.y * g.pixelsPerUnit + g.offsetY);
  return {(px - g.offsetX) / g.pixelsPerUnit, (py - g.offsetY) / g.pixelsPerUnit};
}

std::vector<Stroke> dragFrames(const Stroke& stroke, const DragGrid& g) {
  std::vector<Stroke> frames;
  if (stroke.empty()) return frames;
  engine::Vec2 last = onPixelGrid(stroke[0], g);
  frames.push_back({last});
  for (size_t k = 1; k < stroke.size(); ++k) {
    const engine::Vec2 a = stroke[k - 1], b = stroke[k];
    const float len = std::hypot(b.x - a.x, b.y - a.y);
    // A length of 25 at spacing 10 gives 3 steps; a repeated point still gives one.
    const int steps = std::max(1, static_cast<int>(std::ceil(len / g.spacing)));
    Stroke frame;
    for (int s = 1; s <= steps; ++s) {
      const float t = static_cast<float>(s) / steps;
      const engine::Vec2 p = onPixelGrid({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)}, g);
      if (p.x == last.x && p.y == last.y) continue;
      frame.push_back(p);
      last = p;
    }
    // Pushed even when empty, so there is one frame for each stroke point.
    frames.push_back(frame);
  }
  return frames;
}

// Four scales by eight offsets: 32 grids.
std::vector<DragGrid> dragTrialGrids() {
  const float offsets[8][2] = {{0, 0},         {0.5f, 0.25f},   {0.25f, 0.75f},  {0.75f, 0.5f},
                               {0.125f, 0.375f}, {0.625f, 0.875f}, {0.375f, 0.125f}, {0.875f, 0.625f}};
  std::vector<DragGrid> grids;
  for (float scale : {0.981f, 0.5f, 1.5f, 2.f})
    for (const auto& o : offsets) grids.push_back({scale, o[0], o[1]});
  return grids;
}

std::string gridName(const DragGrid& g) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%g px/unit %+g%+g", g.pixelsPerUnit, g.offsetX, g.offsetY);
  return buf;
}

}  // namespace levelrun
