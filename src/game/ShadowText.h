// A text drawn three times: two dark copies offset, then the white one on top.
#pragma once

#include <memory>
#include <string>

#include "engine/Display.h"

namespace game {

struct ShadowText {
  std::shared_ptr<engine::Text> dark1, dark2, white;
  void setText(const std::string& s);
  /// Place all three copies by the same horizontal anchor (0 = left edge on the point).
  void setAnchorX(float anchorX);
  /// Width of the white copy's text itself.
  float textWidth() const;
};

/// Builds the three copies into `parent`: dark ones at (x + d1x, y + d1y) and
/// (x + d2x, y + d2y) in `tint` (0..255), white at (x, y). Font "KG Red Hands" unless given.
/// Each copy is a Text of `size` in a box `boxWidth` wide (0: as wide as the text) with
/// the given alignment, its anchor at the box's centre.
ShadowText makeShadowText(engine::Group& parent, const std::string& text, float x, float y,
                          float size, float boxWidth, engine::Align align, int tintR, int tintG,
                          int tintB, float d1x, float d1y, float d2x, float d2y,
                          const std::string& font = "KG Red Hands");

}  // namespace game
