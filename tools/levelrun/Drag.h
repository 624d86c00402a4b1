// A stored stroke drawn as a mouse or a finger draws it: a point every few units along the
// line, each where the device reports it (a mouse reports the whole device pixel under it,
// which the game turns back into content units), the points along each stored segment all
// delivered in the one frame in which the stored point came. The run's timing, and so a
// cannon's aim at each tap, stay those of the stored play.
#pragma once

#include <string>
#include <vector>

#include "Solution.h"

namespace levelrun {

/// The screen a drag is drawn on.
struct DragGrid {
  float pixelsPerUnit = 0.981f;  ///< device pixels per content unit (the desktop window's)
  float offsetX = 0, offsetY = 0;  ///< where content x = 0, y = 0 falls in device pixels
  float spacing = 4;               ///< content units between two reported points
};

/// The content point a mouse over content point p reports: the device pixel under it, back
/// in content units.
engine::Vec2 onPixelGrid(engine::Vec2 p, const DragGrid& grid);

/// The points each frame of the drawing of `stroke` delivers: the first frame holds the
/// touch-down point; then one frame per stored segment, with the points every `spacing`
/// units along it up to its stored end, on the grid. A point equal to the one before is not
/// reported (a mouse that stays on its pixel sends nothing); a frame may then be empty.
std::vector<Stroke> dragFrames(const Stroke& stroke, const DragGrid& grid);

/// The grids of the drag trials: the desktop window (0.981 pixels per unit) and screens of
/// 0.5, 1.5 and 2 pixels per unit, each at eight sub-pixel offsets.
std::vector<DragGrid> dragTrialGrids();
/// "0.981 px/unit +0.25+0.5" for a report.
std::string gridName(const DragGrid& grid);

}  // namespace levelrun
