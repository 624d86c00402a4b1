// The stroke pen: a stroke per touch, a solid segment and a joint disc for every new point.
//
// What the player sees is one line and one disc per recorded point. What the ball meets is
// the stroke's one static body: a box as wide as the line for each run of points that lie
// within a quarter of the line's width of one straight line, and a disc as wide as the line
// at each joint of two boxes. A finger or a mouse records a point every unit or so, each
// where the screen's pixel grid or the finger's wobble put it: a box per point made the
// physics crawl whenever the ball pressed against a stroke and made a rolling ball knock at
// every joint, and boxes that followed the pixel staircase gave a drawn slope flat steps on
// which the ball stayed. At a quarter of the width the noise of a mouse on a screen of half
// a pixel a unit or more, or of a finger, is ignored, while a bend the player drew is kept.
#include "game/play/StrokePen.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Physics.h"
#include "engine/Runtime.h"
#include "game/LinePalette.h"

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

StrokePen::StrokePen(engine::Group& lineGrp, engine::DisplayObject& drawArea,
                     std::vector<std::shared_ptr<engine::Group>>& strokes,
                     const std::shared_ptr<GameOptions>& options, std::string owner)
    : lineGrp_(lineGrp), drawArea_(drawArea), strokes_(strokes), options_(options), owner_(std::move(owner)) {}

void StrokePen::onTouch(const engine::TouchEvent& e) {
  auto& touch = engine::rt().touch();
  switch (e.phase) {
    case TouchPhase::Began: {
      auto stroke = engine::Group::make(&lineGrp_);
      stroke->name = "stroke";
      strokes_.push_back(stroke);
      i = strokes_.size();
      touch.setFocus(&drawArea_);
      drawFocus = true;
      linePoints = {{e.x, e.y}};
      pieceStart_ = 0;
      pieceFixture_ = -1;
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
      endStroke();
      break;
  }
}

void StrokePen::endStroke() {
  auto& touch = engine::rt().touch();
  if (touch.focus() == &drawArea_) touch.setFocus(nullptr);
  drawFocus = false;
  i.reset();
}

void StrokePen::drawSegment() {
  if (!i || *i < 1 || *i > strokes_.size() || linePoints.size() < 2) return;
  auto& stroke = strokes_[*i - 1];
  const engine::Vec2 a = linePoints[linePoints.size() - 2], b = linePoints.back();
  const int lc = (options_->LC >= 1 && options_->LC <= 9) ? options_->LC : 1;
  const engine::Color colour = engine::Color::rgb255(colorR[lc], colorG[lc], colorB[lc]);

  auto seg = engine::Line::make(stroke.get(), a, b, lineWidth);
  seg->fill = colour;
  seg->name = "segment";
  addSegmentToBody(*stroke);

  auto disc = engine::Circle::make(stroke.get(), b.x, b.y, lineWidth / 2);
  disc->fill = colour;
  disc->name = "joint";
  // The stroke being drawn is the newest: keep it on top of lineGrp.
  if (lineGrp_.numChildren() == 0 || lineGrp_.children().back() != stroke) lineGrp_.insert(stroke);
}

void StrokePen::addSegmentToBody(engine::Group& stroke) {
  const size_t last = linePoints.size() - 1;
  engine::FixtureDef solid;
  solid.density = 5000;
  solid.bounce = 0;
  solid.friction = 0.5f;
  auto piece = [&](size_t from, size_t to) { return engine::segmentBox(linePoints[from], linePoints[to], lineWidth, solid); };
  // How far the points strictly between `from` and `to` stray from the line joining them.
  auto farthestFromLine = [&](size_t from, size_t to) {
    float d = 0;
    for (size_t k = from + 1; k < to; ++k) d = std::max(d, distanceToSegment(linePoints[k], linePoints[from], linePoints[to]));
    return d;
  };
  auto inLine = [&](size_t from, size_t to) { return farthestFromLine(from, to) <= pieceTolerance; };
  std::string err;
  if (!stroke.body()) {
    err = engine::rt().physics().addBody(stroke, engine::BodyType::Static, {piece(last - 1, last)});
    pieceStart_ = last - 1;
    pieceFixture_ = stroke.body() ? 0 : -1;
  } else if (pieceFixture_ >= 0 && last - pieceStart_ <= kMaxPiecePoints && inLine(pieceStart_, last)) {
    // The newest piece grows over the new point.
    err = stroke.body()->replaceFixture(pieceFixture_, piece(pieceStart_, last));
  } else if (pieceFixture_ >= 0) {
    // The stroke bends: the newest piece ends where the player turned and a new piece goes
    // on from there to the new point. The turn is the point that leaves both pieces closest
    // to their points (the point before the new one always keeps them within the
    // tolerance), so a corner stays where it was drawn even when it is found only a few
    // points later, and a gentle bend is not moved along the line by the input's noise.
    size_t corner = last - 1;
    float best = farthestFromLine(pieceStart_, corner);
    for (size_t k = pieceStart_ + 1; k + 1 < last; ++k) {
      const float worst = std::max(farthestFromLine(pieceStart_, k), farthestFromLine(k, last));
      if (worst < best) best = worst, corner = k;
    }
    if (corner != last - 1) err = stroke.body()->replaceFixture(pieceFixture_, piece(pieceStart_, corner));
    if (err.empty()) err = stroke.body()->addFixture(piece(corner, last));
    if (err.empty()) {
      pieceStart_ = corner;
      pieceFixture_ = stroke.body()->fixtureCount() - 1;
      // A disc as wide as the line rounds the joint, as the picture's disc does: the ball
      // rolls over a bend with no edge of a piece's end sticking out.
      engine::FixtureDef disc = solid;
      disc.shape = engine::CircleShape{lineWidth / 2, linePoints[corner].x, linePoints[corner].y};
      err = stroke.body()->addFixture(disc);
    }
  }
  if (!err.empty()) engine::logWarning(owner_ + ": segment body refused: " + err);
}

}  // namespace game
