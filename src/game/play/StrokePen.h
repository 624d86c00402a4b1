// The stroke pen: the stroke being drawn. From a touch's "began" to its end it records the
// finger's points, draws a segment and a joint disc for every new point into the stroke, and
// keeps the stroke's solid outline, the body the ball meets: a box as wide as the line for
// each run of points that lie within `pieceTolerance` of one straight line, and a disc as
// wide as the line at each joint of two boxes (StrokePen.cpp says why). The level scene owns
// the pen and the list of strokes; it decides when the draw area's touches reach the pen.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Display.h"
#include "engine/Touch.h"
#include "game/SaveFiles.h"

namespace game {

class StrokePen {
 public:
  static constexpr float lineWidth = 12;  ///< content units
  static constexpr float pieceTolerance = lineWidth / 4;  ///< content units

  /// A pen that draws into `lineGrp`, adds each stroke to `strokes`, takes the touch focus
  /// for `drawArea` and colours the line by the options' `LC`. `owner` names the scene in
  /// warnings.
  StrokePen(engine::Group& lineGrp, engine::DisplayObject& drawArea,
            std::vector<std::shared_ptr<engine::Group>>& strokes, const std::shared_ptr<GameOptions>& options,
            std::string owner);

  /// One touch event of the draw area while the player may draw: "began" starts a stroke,
  /// "moved" to a new point adds a segment, "ended" and "cancelled" end the stroke.
  void onTouch(const engine::TouchEvent& e);

  // ---- the stroke being drawn ----
  std::optional<size_t> i;  ///< position in strokes (from 1); empty between strokes
  /// Its recorded points, first point first; they stay until the next stroke begins.
  std::vector<engine::Vec2> linePoints;
  bool drawFocus = false;  ///< the draw area's isFocus

 private:
  /// The draw area gives the touch focus up; no stroke is being drawn.
  void endStroke();
  /// Draws the segment between the last two points of linePoints into the stroke at `i`.
  void drawSegment();
  /// The stroke's body takes in the newest segment of linePoints.
  void addSegmentToBody(engine::Group& stroke);

  engine::Group& lineGrp_;
  engine::DisplayObject& drawArea_;
  std::vector<std::shared_ptr<engine::Group>>& strokes_;
  const std::shared_ptr<GameOptions>& options_;
  std::string owner_;
  size_t pieceStart_ = 0;  ///< the first point in linePoints of the stroke's newest piece
  int pieceFixture_ = -1;  ///< that piece's fixture in the stroke's body; -1: none yet
};

}  // namespace game
