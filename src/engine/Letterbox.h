// Fitting the 640 x 960 content area to a screen of another shape.
#pragma once

namespace engine {

/// Letterbox geometry: content 640 x 960 scaled uniformly to fit and centred.
struct Letterbox {
  float scale = 1;            ///< device pixels per content unit
  float offsetX = 0, offsetY = 0;  ///< device pixels of content (0, 0)
  /// Visible area in content units (reaches beyond 0..640 / 0..960 on other shapes).
  float visibleLeft = 0, visibleTop = 0, visibleWidth = 640, visibleHeight = 960;
  static Letterbox fit(int screenW, int screenH, float contentW = 640, float contentH = 960);
  bool operator==(const Letterbox&) const = default;
};

}  // namespace engine
