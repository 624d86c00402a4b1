// A text drawn three times: two dark copies offset, then the white one on top.
#pragma once

#include <memory>
#include <string>

#include "engine/Display.h"

namespace game {

struct ShadowText {
  std::shared_ptr<engine::Text> dark1, dark2, white;
  void setText(const std::string& s);
};

/// Builds the three copies into `parent`: dark ones at (x + d1x, y + d1y) and
/// (x + d2x, y + d2y) in `tint` (0..255), white at (x, y). Font "KG Red Hands" unless given.
ShadowText makeShadowText(engine::Group& parent, const std::string& text, float x, float y,
                          float size, float boxWidth, engine::Align align, int tintR, int tintG,
                          int tintB, float d1x, float d1y, float d2x, float d2y,
                          const std::string& font = "KG Red Hands");

}  // namespace game
