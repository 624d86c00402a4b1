// A text drawn three times for a shadow.
#include "game/ShadowText.h"

namespace game {

// Treats three Text objects as one: makeShadowText builds them in the parent group, and the
// setters pass each change to all three so that the shadow stays in step. Null copies are skipped,
// so an empty ShadowText can be called without effect.
void ShadowText::setText(const std::string& s) {
  for (auto* t : {dark1.get(), dark2.get(), white.get()})
    if (t) t->setText(s);
}

void ShadowText::setAnchorX(float anchorX) {
  for (auto* t : {dark1.get(), dark2.get(), white.get()})
    if (t) t->anchorX = anchorX;
}

// The shadow offsets are not counted in this width.
float ShadowText::textWidth() const { return white ? white->textWidth() : 0; }

ShadowText makeShadowText(engine::Group& parent, const std::string& text, float x, float y,
                          float size, float boxWidth, engine::Align align, int tintR, int tintG,
                          int tintB, float d1x, float d1y, float d2x, float d2y,
                          const std::string& font) {
  auto copy = [&](float px, float py, engine::Color c) {
    auto t = engine::Text::make(&parent, text, font, size, boxWidth, align);
    t->x = px;
    t->y = py;
    t->fill = c;
    return t;
  };
  ShadowText s;
  auto dark = engine::Color::rgb255(tintR, tintG, tintB);
  s.dark1 = copy(x + d1x, y + d1y, dark);
  s.dark2 = copy(x + d2x, y + d2y, dark);
  // Made last so that it lies over the dark copies.
  s.white = copy(x, y, engine::Color::rgb255(255, 255, 255));
  return s;
}

}  // namespace game
