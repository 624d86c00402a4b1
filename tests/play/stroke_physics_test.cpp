// What the ball meets of a drawn stroke: dense strokes stay cheap for the physics when the
// ball is pressed between them, fast balls stop on a stroke, a ball rolls smoothly along a
// curved stroke drawn a point a unit, and a ball whose motion breaks down scores nothing.
// A line drawn as a mouse or a finger delivers it (on the pixel grid, or wobbling) plays as
// the same line of a few exact points: a slope rolls the ball alike, a V holds it, a hook
// turns it where the exact hook does.
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <numbers>
#include <sstream>

#include "Drag.h"
#include "LevelHarness.h"
#include "game/app/CommandLine.h"

namespace {

using playtest::Level;
using playtest::Stroke;
using engine::TouchPhase;
using game::PlayState;

/// Draws a stroke as a finger does: one "moved" event per point, each delivered at once.
void drawDense(Level& l, const Stroke& points) {
  l.drawStroke(points);
}

Stroke straight(float x0, float x1, float y, float step) {
  Stroke s;
  for (float x = x0; x <= x1 + 1e-3f; x += step) s.push_back({x, y});
  return s;
}

/// Play pressed with the terrain taken out of the way, so that only strokes hold the ball.
void playOnStrokesAlone(Level& l) {
  l.pressPlay();
  ASSERT_EQ(l.state(), PlayState::Rolling);
  if (l.scene().obj1->body()) l.scene().obj1->body()->setSensor(true);
}

b2Body& ballBody(Level& l) { return *l.scene().ball->body()->raw(); }

/// Every point a mouse reports when it drags along `line` on a screen of `pixelsPerUnit`
/// device pixels a unit (a point every 4 units, each on the pixel grid).
Stroke asDrag(const Stroke& line, float pixelsPerUnit) {
  Stroke out;
  for (const levelrun::Stroke& frame : levelrun::dragFrames(line, {pixelsPerUnit, 0.3f, 0.6f}))
    out.insert(out.end(), frame.begin(), frame.end());
  return out;
}

/// The line drawn by a finger: a point a unit, wobbling a unit to either side of it.
Stroke asFingerWobble(const Stroke& line) {
  Stroke out{line.front()};
  for (size_t k = 1; k < line.size(); ++k) {
    const auto a = line[k - 1], b = line[k];
    const float len = std::hypot(b.x - a.x, b.y - a.y);
    for (int s = 1; s <= static_cast<int>(len); ++s) {
      const float t = s / len, wobble = std::sin(s * 0.9f) * std::cos(s * 0.37f);
      out.push_back({a.x + t * (b.x - a.x) - wobble * (b.y - a.y) / len, a.y + t * (b.y - a.y) + wobble * (b.x - a.x) / len});
    }
  }
  out.push_back(line.back());
  return out;
}

/// One way of drawing a line: as given (its few exact points), or as a device reports it.
struct Drawing {
  const char* name;
  Stroke (*draw)(const Stroke&);
};
const Drawing kDrawings[] = {
    {"a drag on the desktop window (0.981 px/unit)", [](const Stroke& s) { return asDrag(s, 0.981f); }},
    {"a drag on a screen of 0.5 px/unit", [](const Stroke& s) { return asDrag(s, 0.5f); }},
    {"a drag on a phone (2 px/unit)", [](const Stroke& s) { return asDrag(s, 2.f); }},
    {"a finger that wobbles a unit", asFingerWobble},
};

/// The ball put at `at` over strokes alone, run until `done` or `frames` frames; its path.
std::vector<engine::Vec2> rollOnStrokes(Level& l, const std::vector<Stroke>& strokes, engine::Vec2 at, int frames,
                                        const std::function<bool(Level&)>& done = {}) {
  for (const Stroke& s : strokes) l.drawStroke(s);
  l.scene().ball->x = at.x;
  l.scene().ball->y = at.y;
  std::vector<engine::Vec2> path;
  l.pressPlay();
  if (l.state() != PlayState::Rolling) return path;
  if (l.scene().obj1->body()) l.scene().obj1->body()->setSensor(true);
  for (int f = 0; f < frames && !(done && done(l)); ++f) {
    l.waitFrames(1);
    path.push_back({l.scene().ball->x, l.scene().ball->y});
  }
  return path;
}

TEST(StrokePhysics, BallPressedBetweenDenseStrokesCostsFewContacts) {
  // Level 3's ball squeezed between two strokes 70 units apart (58 between their edges,
  // for a ball 70 wide), drawn at 0.5, 1 and 2 units a point.
  for (float step : {0.5f, 1.f, 2.f}) {
    SCOPED_TRACE("points every " + std::to_string(step) + " units");
    Level l;
    l.startAt(1, 3);
    const float by = l.scene().ball->y;
    drawDense(l, straight(30, 300, by - 45, step));
    drawDense(l, straight(30, 300, by + 25, step));
    l.pressPlay();
    ASSERT_EQ(l.state(), PlayState::Rolling);
    int most = 0;
    for (int f = 0; f < 30; ++f) {
      l.waitFrames(1);
      int contacts = 0;
      for (b2ContactEdge* e = ballBody(l).GetContactList(); e; e = e->next) ++contacts;
      most = std::max(most, contacts);
    }
    // One piece of line per straight stroke: a handful of contacts, not one per point.
    EXPECT_LE(most, 8);
    EXPECT_TRUE(std::isfinite(l.scene().ball->y));
  }
}

TEST(StrokePhysics, StraightDenseStrokeIsOnePieceAndACurveFollowsTheLine) {
  Level l;
  l.startAt(1, 2);
  drawDense(l, straight(100, 400, 600, 1));
  auto& stroke = *l.scene().strokes.back();
  ASSERT_NE(stroke.body(), nullptr);
  auto piecesOf = [](engine::Group& g) {
    int n = 0;
    for (b2Fixture* f = g.body()->raw()->GetFixtureList(); f; f = f->GetNext()) n += f->GetType() == b2Shape::e_polygon;
    return n;
  };
  EXPECT_LE(piecesOf(stroke), 2);
  // A circle of radius 150 drawn a unit a point: pieces are longer than a segment, and
  // every recorded point lies inside the solid line.
  Stroke arc;
  for (int k = 0; k <= 300; ++k) {
    const float a = std::numbers::pi_v<float> * k / 300;
    arc.push_back({320 + 150 * std::cos(a), 800 - 150 * std::sin(a) * 0.5f});
  }
  drawDense(l, arc);
  auto& curved = *l.scene().strokes.back();
  ASSERT_NE(curved.body(), nullptr);
  EXPECT_LT(piecesOf(curved), 100);
  EXPECT_GT(piecesOf(curved), 3);
  for (const auto& p : arc) {
    float nearest = 1e9f;
    for (b2Fixture* f = curved.body()->raw()->GetFixtureList(); f; f = f->GetNext()) {
      // The discs at the joints of two pieces are as wide as the line.
      if (f->GetType() == b2Shape::e_circle) {
        EXPECT_NEAR(f->GetShape()->m_radius * engine::kUnitsPerMetre, game::LevelScene::lineWidth / 2, 1e-3);
        continue;
      }
      ASSERT_EQ(f->GetType(), b2Shape::e_polygon);
      // A piece is a box as wide as the line: its middle line joins the middles of its ends.
      const auto* box = static_cast<const b2PolygonShape*>(f->GetShape());
      ASSERT_EQ(box->m_count, 4);
      // Box2D lists a box's corners along its length first, then across it.
      const b2Vec2* v = box->m_vertices;
      b2Vec2 a = 0.5f * engine::kUnitsPerMetre * (v[0] + v[3]);
      b2Vec2 b = 0.5f * engine::kUnitsPerMetre * (v[1] + v[2]);
      EXPECT_NEAR((v[2] - v[1]).Length() * engine::kUnitsPerMetre, game::LevelScene::lineWidth, 1e-3);
      const b2Vec2 d = b - a, q(p.x - a.x, p.y - a.y);
      const float t = std::clamp(b2Dot(q, d) / b2Dot(d, d), 0.f, 1.f);
      nearest = std::min(nearest, (q - t * d).Length());
    }
    EXPECT_LE(nearest, game::StrokePen::pieceTolerance + 1e-3f) << "point " << p.x << ", " << p.y;
  }
  // Undo takes the stroke's body out of the world.
  const size_t bodies = l.rt().physics().bodyCount();
  l.pressUndo();
  EXPECT_EQ(l.rt().physics().bodyCount(), bodies - 1);
}

TEST(StrokePhysics, RollsAlongACurvedDenseStrokeWithoutCatching) {
  // A long descending curve drawn a unit a point: a slope that bends over and flattens and
  // steepens again, far from everything; the terrain is taken away during the run. Drawn
  // exactly, and as a mouse on the desktop window reports it (every point on the pixel grid).
  Stroke exact;
  for (float x = 40; x <= 600; x += 1) {
    const float t = (x - 40) / 560;
    exact.push_back({x, 300 + 250 * t + 40 * std::sin(t * std::numbers::pi_v<float> * 2)});
  }
  const std::pair<const char*, Stroke> drawings[] = {{"exact points", exact},
                                                     {"on the pixel grid", asDrag(exact, 0.981f)}};
  for (const auto& [name, curve] : drawings) {
    SCOPED_TRACE(name);
    Level l;
    l.startAt(1, 2);
    drawDense(l, curve);
    l.scene().ball->x = 60;
    l.scene().ball->y = curve[20].y - 42;
    playOnStrokesAlone(l);
    float last = 0, startY = 0;
    int rolled = 0;
    for (int f = 0; f < 150 && l.scene().ball->x < 500; ++f) {
      l.waitFrames(1);
      const engine::Vec2 v = l.scene().ball->body()->linearVelocity();
      const float speed = std::hypot(v.x, v.y);
      bool touching = false;
      for (b2ContactEdge* e = ballBody(l).GetContactList(); e; e = e->next) touching |= e->contact->IsTouching();
      if (f == 2) startY = l.scene().ball->y;
      if (touching && last > 60) {
        ++rolled;
        EXPECT_GT(speed, last * 0.9f) << "the ball knocked at frame " << f << ": " << last << " -> " << speed
                                      << " units/s at x " << l.scene().ball->x;
      }
      last = speed;
    }
    EXPECT_GT(rolled, 40) << "the ball never rolled along the stroke";
    ASSERT_GE(l.scene().ball->x, 500);
    // A disc rolling down a smooth slope without slipping keeps 2/3 of the energy of its drop
    // as speed: v = sqrt(4/3 g h), with g = 450 units/s^2. Knocks at joints lose some of it.
    const float drop = l.scene().ball->y - startY;
    const float rolling = std::sqrt(4.f / 3 * 450 * drop);
    EXPECT_GT(last, 0.95f * rolling) << "the ball lost speed along the stroke";
  }
}

TEST(StrokeOutline, APixelStaircaseSlopeRollsTheBallLikeTheExactSlope) {
  // Gentle and steeper slopes from x 60 to 600; the ball starts at the top and its speed is
  // taken where its centre passes x 520. A drag arrives as a staircase of flat and steep
  // steps; the ball must not stop on a step nor lose speed at them.
  for (float degrees : {5.f, 12.f, 25.f}) {
    const float rise = 540 * std::tan(degrees * std::numbers::pi_v<float> / 180);
    const Stroke slope = {{60, 300}, {600, 300 + rise}};
    const engine::Vec2 start{100, 300 + 40 * rise / 540 - 42};
    auto speedAtTheBottom = [&](const Stroke& drawn) {
      Level l;
      l.startAt(1, 2);
      rollOnStrokes(l, {drawn}, start, 400, [](Level& l) { return l.scene().ball->x >= 520; });
      EXPECT_GE(l.scene().ball->x, 520) << "the ball never rolled down";
      const engine::Vec2 v = l.scene().ball->body() ? l.scene().ball->body()->linearVelocity() : engine::Vec2{};
      return std::hypot(v.x, v.y);
    };
    const float exact = speedAtTheBottom(slope);
    ASSERT_GT(exact, 100) << "the exact slope of " << degrees << " degrees does not roll the ball";
    for (const Drawing& d : kDrawings) {
      SCOPED_TRACE(std::to_string(degrees) + " degrees drawn by " + d.name);
      EXPECT_NEAR(speedAtTheBottom(d.draw(slope)), exact, 0.04f * exact);
    }
  }
}

TEST(StrokeOutline, ADrawnVHoldsTheBallInItsBottom) {
  // Arms of 38 degrees meeting at (320, 560); the ball dropped over the left arm rolls into
  // the bottom and stays there, as in the V of three exact points.
  const Stroke v = {{140, 420}, {320, 560}, {500, 420}};
  auto restingPlace = [&](const Stroke& drawn) {
    Level l;
    l.startAt(1, 2);
    const auto path = rollOnStrokes(l, {drawn}, {200, 380}, 300);
    EXPECT_FALSE(path.empty());
    const engine::Vec2 speed = l.scene().ball->body() ? l.scene().ball->body()->linearVelocity() : engine::Vec2{};
    EXPECT_LT(std::hypot(speed.x, speed.y), 5) << "the ball is still moving";
    return path.empty() ? engine::Vec2{} : path.back();
  };
  const engine::Vec2 exact = restingPlace(v);
  EXPECT_NEAR(exact.x, 320, 2);
  EXPECT_LT(exact.y, 560 - 6 - 35 + 1);
  for (const Drawing& d : kDrawings) {
    SCOPED_TRACE(d.name);
    const engine::Vec2 at = restingPlace(d.draw(v));
    EXPECT_NEAR(at.x, exact.x, 2);
    EXPECT_NEAR(at.y, exact.y, 2);
  }
}

TEST(StrokeOutline, ADrawnHookTurnsTheBall) {
  // A steep slope down to the right that turns sharply into a long gentle rise: the ball
  // comes down, is turned at the corner, runs up the rise and stops where it stops on the
  // exact hook. A corner smoothed away, or one that catches the ball, changes that place.
  const Stroke hook = {{150, 360}, {250, 480}, {600, 300}};
  auto turningPoint = [&](const Stroke& drawn) {
    Level l;
    l.startAt(1, 2);
    const auto path = rollOnStrokes(l, {drawn}, {180, 330}, 200);
    float farthest = 0;
    bool back = false;
    for (const auto& p : path) {
      farthest = std::max(farthest, p.x);
      back |= p.x < farthest - 20;
    }
    EXPECT_TRUE(back) << "the ball never came back down the rise";
    return farthest;
  };
  const float exact = turningPoint(hook);
  EXPECT_GT(exact, 280);
  EXPECT_LT(exact, 560);
  for (const Drawing& d : kDrawings) {
    SCOPED_TRACE(d.name);
    EXPECT_NEAR(turningPoint(d.draw(hook)), exact, 3);
  }
}

TEST(StrokePhysics, FastBallStopsOnAStroke) {
  // 1500 units/s, and four times that (what a bounce-4 pad gives), straight down and
  // slantwise, onto a stroke drawn a unit a point, onto one of three points, and onto a
  // shallow bend dragged with a mouse whose joint lies under the ball.
  const std::vector<std::pair<const char*, Stroke>> strokes = {
      {"points every unit", straight(20, 620, 800, 1)},
      {"points every 300 units", straight(20, 620, 800, 300)},
      {"a dragged bend", asDrag({{20, 790}, {320, 800}, {620, 790}}, 0.981f)},
  };
  for (float speed : {1500.f, 6000.f}) {
    for (float slant : {0.f, 45.f}) {
      for (const auto& [name, stroke] : strokes) {
        SCOPED_TRACE("speed " + std::to_string(speed) + ", slant " + std::to_string(slant) + ", " + name);
        Level l;
        l.startAt(1, 2);
        drawDense(l, stroke);
        l.scene().ball->x = slant > 0 ? 60 : 320;
        l.scene().ball->y = 400;
        playOnStrokesAlone(l);
        const float a = slant * std::numbers::pi_v<float> / 180;
        l.scene().ball->body()->setLinearVelocity(speed * std::sin(a), speed * std::cos(a));
        // Over the stroke (not beyond its ends) the ball's centre stays above the line.
        float lowest = 0;
        bool turned = false;
        for (int f = 0; f < 20; ++f) {
          l.waitFrames(1);
          if (std::abs(l.scene().ball->x - 320) < 300 - 35) lowest = std::max<float>(lowest, l.scene().ball->y);
          turned |= l.scene().ball->body()->linearVelocity().y <= 0;
        }
        EXPECT_LT(lowest, 800 - 6 - 35 + 2) << "the ball passed through the stroke";
        EXPECT_GT(lowest, 700) << "the ball never reached the stroke";
        EXPECT_TRUE(turned) << "the ball never stopped falling";
      }
    }
  }
}

/// Plays an input script as the game's --input does, read by the game's own parser: touches
/// wait for the next frame.
void playScript(Level& l, const std::string& path) {
  std::ifstream in(path);
  ASSERT_TRUE(in) << path;
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  const auto script = game::parseInputScript(text.str(), &error);
  ASSERT_TRUE(script) << path << ": " << error;
  using Kind = game::InputCommand::Kind;
  for (const game::InputCommand& c : *script) {
    switch (c.kind) {
      case Kind::Wait: l.waitFrames(static_cast<int>(c.frames)); break;
      case Kind::Began: l.rt().queueTouch(TouchPhase::Began, c.x, c.y); break;
      case Kind::Moved: l.rt().queueTouch(TouchPhase::Moved, c.x, c.y); break;
      case Kind::Ended: l.rt().queueTouch(TouchPhase::Ended, c.x, c.y); break;
      case Kind::Cancelled: l.rt().queueTouch(TouchPhase::Cancelled, c.x, c.y); break;
      case Kind::Suspend:
      case Kind::Screenshot: FAIL() << path << " line " << c.line << ": not played by this test";
    }
  }
}

TEST(BrokenBall, BallWedgedAmongStrokesIsNeverCountedAndPlayGoesOn) {
  // Seven strokes drawn over level 13's ball wedge it among their boxes for 900 frames; it
  // once turned to NaN there, took all three stars and the hole in one frame, saved a record
  // never earned, and the next Play aborted the game.
  Level l;
  l.startAt(1, 13);
  playScript(l, std::string(INKHOLE_TEST_DIR) + "/wedged_ball_lvl13.input");
  EXPECT_TRUE(l.traceOf("capture").empty());
  EXPECT_TRUE(l.traceOf("starPickup").empty());
  EXPECT_EQ(l.readJson("M1.json")[12]["PN"], 0);
  EXPECT_EQ(l.state(), PlayState::Drawing);
  EXPECT_TRUE(std::isfinite(l.scene().ball->rotation));
  // Play again: the run starts with a sound ball.
  l.pressPlay();
  ASSERT_EQ(l.state(), PlayState::Rolling);
  ASSERT_NE(l.scene().ball->body(), nullptr);
  l.waitFrames(30);
  EXPECT_TRUE(std::isfinite(l.scene().ball->x) && std::isfinite(l.scene().ball->y));
}

TEST(BrokenBall, RunWhoseBallBreaksDownEndsAsStopWithNothingCounted) {
  Level l;
  l.startAt(1, 2);
  auto& s = l.scene();
  l.pressPlay();
  ASSERT_EQ(l.state(), PlayState::Rolling);
  l.waitFrames(5);
  // The physics solver gone wrong, behind the game's back; the turn went wrong too.
  s.ball->body()->raw()->SetLinearVelocity(b2Vec2(std::nanf(""), 0));
  l.waitFrames(3);
  EXPECT_EQ(l.state(), PlayState::Drawing);
  EXPECT_EQ(s.ball->body(), nullptr);
  EXPECT_EQ(s.ball->x, s.level.ballStartX);
  EXPECT_EQ(s.ball->y, s.level.ballStartY);
  EXPECT_EQ(s.starsCollected, 0);
  EXPECT_EQ(l.traceOf("runFailed").size(), 1u);
  EXPECT_TRUE(l.traceOf("capture").empty());
  EXPECT_TRUE(l.traceOf("starPickup").empty());
  EXPECT_EQ(s.playpause->frame(), 1);
  // A turn left broken (as a broken ball once left it) is put right with the ball's place,
  // so the next Play makes the ball's body.
  s.ball->rotation = std::nanf("");
  s.backToDrawing();
  EXPECT_TRUE(std::isfinite(s.ball->rotation));
  l.pressPlay();
  ASSERT_EQ(l.state(), PlayState::Rolling);
  EXPECT_NE(s.ball->body(), nullptr);
  EXPECT_EQ(l.readJson("M1.json")[1]["PN"], 0);
}

}  // namespace
