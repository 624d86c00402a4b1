// The letterbox: content scaled uniformly to fit the screen and centred in it.
#include "engine/Letterbox.h"

#include <algorithm>

namespace engine {

Letterbox Letterbox::fit(int screenW, int screenH, float contentW, float contentH) {
  Letterbox b;
  if (screenW <= 0 || screenH <= 0 || contentW <= 0 || contentH <= 0) return b;
  const float sw = static_cast<float>(screenW), sh = static_cast<float>(screenH);
  b.scale = std::min(sw / contentW, sh / contentH);
  b.offsetX = (sw - contentW * b.scale) / 2;
  b.offsetY = (sh - contentH * b.scale) / 2;
  b.visibleLeft = -b.offsetX / b.scale;
  b.visibleTop = -b.offsetY / b.scale;
  b.visibleWidth = sw / b.scale;
  b.visibleHeight = sh / b.scale;
  return b;
}

}  // namespace engine
