// Drawing and undo: a stroke per touch, a solid segment and a joint disc for every new
// point, undo newest first.
#include "engine/Runtime.h"
#include "game/LinePalette.h"
#include "game/play/LevelScene.h"

namespace game {

using engine::TouchPhase;

bool LevelScene::onDrawTouch(const engine::TouchEvent& event) {
  if (playState != PlayState::Drawing) return true;
  engine::TouchEvent e = event;
  for (auto& g : gadgets) g->onDrawTouch(*gadgetContext_, e);
  auto& touch = engine::rt().touch();
  switch (e.phase) {
    case TouchPhase::Began: {
      auto stroke = engine::Group::make(lineGrp.get());
      stroke->name = "stroke";
      strokes.push_back(stroke);
      i = strokes.size();
      touch.setFocus(drawArea.get());
      drawFocus = true;
      linePoints = {{e.x, e.y}};
      break;
    }
    case TouchPhase::Moved:
      if (!drawFocus) break;
      if (e.x != linePoints.back().x || e.y != linePoints.back().y) {
        linePoints.push_back({e.x, e.y});
        drawSegment();
      }
      break;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
      if (touch.focus() == drawArea.get()) touch.setFocus(nullptr);
      drawFocus = false;
      i.reset();
      break;
  }
  return true;
}

void LevelScene::drawSegment() {
  if (!i || *i < 1 || *i > strokes.size() || linePoints.size() < 2) return;
  auto& stroke = strokes[*i - 1];
  const engine::Vec2 a = linePoints[linePoints.size() - 2], b = linePoints.back();
  const int lc = (gameOptions->LC >= 1 && gameOptions->LC <= 9) ? gameOptions->LC : 1;
  const engine::Color colour = engine::Color::rgb255(colorR[lc], colorG[lc], colorB[lc]);

  auto seg = engine::Line::make(stroke.get(), a, b, lineWidth);
  seg->fill = colour;
  seg->name = "segment";
  engine::FixtureDef base;
  base.density = 5000;
  base.bounce = 0;
  base.friction = 0.5f;
  const std::string err = engine::rt().physics().addBody(*seg, engine::BodyType::Static,
                                                        {engine::segmentBox(a, b, lineWidth, base)});
  if (!err.empty()) engine::logWarning(sceneName() + ": segment body refused: " + err);
  line = seg;

  auto disc = engine::Circle::make(stroke.get(), b.x, b.y, lineWidth / 2);
  disc->fill = colour;
  disc->name = "joint";
  // The stroke being drawn is the newest: keep it on top of lineGrp.
  if (lineGrp->numChildren() == 0 || lineGrp->children().back() != stroke) lineGrp->insert(stroke);
}

void LevelScene::removeLastStroke() {
  if (strokes.empty()) return;
  strokes.back()->removeSelf();
  strokes.pop_back();
}

void LevelScene::clearStrokes() {
  for (auto& s : strokes) s->removeSelf();
  strokes.clear();
}

}  // namespace game
