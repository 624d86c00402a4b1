// Drawing and undo: a stroke per touch, a solid segment and a joint disc for every new
// point, undo newest first.
//
// What the player sees is one line and one disc per recorded point. What the ball meets is
// the stroke's one static body: a box as wide as the line for each run of segments that lie
// within a quarter of a unit of one straight line. A finger or a mouse records a point every
// unit or so; a box per point made the physics crawl whenever the ball pressed against a
// stroke, and made a rolling ball knock at every joint.
#include <cmath>

#include "engine/Runtime.h"
#include "game/LinePalette.h"
#include "game/play/LevelScene.h"

namespace game {

using engine::TouchPhase;

namespace {

/// Points a piece of a stroke's body covers at most, so that extending it stays cheap.
constexpr size_t kMaxPiecePoints = 256;

float distanceToSegment(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b) {
  const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
  const double len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((double(p.x) - a.x) * dx + (double(p.y) - a.y) * dy) / len2 : 0;
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  return static_cast<float>(std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y));
}

}  // namespace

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
      pieceStart = 0;
      pieceFixture = -1;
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
  line = seg;
  addSegmentToBody(*stroke);

  auto disc = engine::Circle::make(stroke.get(), b.x, b.y, lineWidth / 2);
  disc->fill = colour;
  disc->name = "joint";
  // The stroke being drawn is the newest: keep it on top of lineGrp.
  if (lineGrp->numChildren() == 0 || lineGrp->children().back() != stroke) lineGrp->insert(stroke);
}

void LevelScene::addSegmentToBody(engine::Group& stroke) {
  const size_t last = linePoints.size() - 1;
  auto piece = [&](size_t from) {
    engine::FixtureDef f;
    f.density = 5000;
    f.bounce = 0;
    f.friction = 0.5f;
    return engine::segmentBox(linePoints[from], linePoints[last], lineWidth, f);
  };
  std::string err;
  if (!stroke.body()) {
    err = engine::rt().physics().addBody(stroke, engine::BodyType::Static, {piece(last - 1)});
    pieceStart = last - 1;
    pieceFixture = stroke.body() ? 0 : -1;
  } else {
    // The newest piece grows over the new point while every point it covers stays within
    // the tolerance of its line; otherwise a new piece starts with the new segment.
    bool straight = pieceFixture >= 0 && last - pieceStart <= kMaxPiecePoints;
    for (size_t k = pieceStart + 1; straight && k < last; ++k)
      straight = distanceToSegment(linePoints[k], linePoints[pieceStart], linePoints[last]) <= pieceTolerance;
    if (straight) {
      err = stroke.body()->replaceFixture(pieceFixture, piece(pieceStart));
    } else {
      err = stroke.body()->addFixture(piece(last - 1));
      if (err.empty()) {
        pieceStart = last - 1;
        pieceFixture = stroke.body()->fixtureCount() - 1;
      }
    }
  }
  if (!err.empty()) engine::logWarning(sceneName() + ": segment body refused: " + err);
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
