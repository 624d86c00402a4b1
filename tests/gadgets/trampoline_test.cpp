// The trampoline in the real level scene: its objects and body, the throw along its turned
// normal at its own bounce, its sound, and fast balls after a strong pad.
#include <box2d/box2d.h>

#include <algorithm>
#include <numbers>
#include <set>

#include "GadgetFixtures.h"
#include "game/gadgets/Trampoline.h"

using namespace gadgettest;

namespace {

constexpr float kDeg = std::numbers::pi_v<float> / 180.f;
constexpr float kBall = 35;       // ball radius
constexpr float kPadTop = 24.5f;  // the bouncing edge above the pad's centre

LevelDefinition padLevel(std::vector<game::TrampolinePlacement> pads, int level = 2) {
  LevelDefinition d = emptyLevel(2, level, 320, 250);
  d.trampolines = std::move(pads);
  return d;
}

// The outward normal of a pad's bouncing edge turned by `rotation` degrees (y down).
engine::Vec2 padNormal(float rotation) {
  return {std::sin(rotation * kDeg), -std::cos(rotation * kDeg)};
}

// Throws the ball at the middle of a pad's bouncing edge along its normal, from `gap` units
// away, and runs until it moves away from the pad. Returns the speeds along the normal
// before (towards the pad) and after (away from it).
struct Bounce {
  float in = 0, out = 0, across = 0;  // across: speed along the edge after the bounce
};
Bounce throwAtPad(FixtureGame& g, const game::TrampolinePlacement& p, float speed, float gap = 15) {
  const engine::Vec2 n = padNormal(p.rotation);
  const float d = kPadTop + kBall + gap;
  g.throwBall(p.x + n.x * d, p.y + n.y * d, -n.x * speed, -n.y * speed);
  Bounce b;
  for (int f = 0; f < 60; ++f) {
    const engine::Vec2 before = g.ballVelocity();
    g.waitFrames(1);
    const engine::Vec2 v = g.ballVelocity();
    const float along = v.x * n.x + v.y * n.y;
    if (along > 0) {
      b.in = -(before.x * n.x + before.y * n.y);
      b.out = along;
      b.across = v.x * -n.y + v.y * n.x;
      return b;
    }
  }
  ADD_FAILURE() << "the ball never left the pad";
  return b;
}

}  // namespace

TEST(Trampoline, ObjectsInListOrderBetweenHoleAndBallWithTheirOwnPolygon) {
  FixtureGame g;
  g.play(padLevel({{150, 600, 0, 1.5f, 0.5f, 129}, {320, 700, -55, 2, 1.5f, 109},
                   {500, 800, 45, 3, 0.5f, 129}}));
  auto& s = g.scene();
  std::vector<std::string> names;
  for (auto& c : s.topGrp->children()) names.push_back(c->name);
  const auto at = [&](const std::string& n) {
    return std::find(names.begin(), names.end(), n) - names.begin();
  };
  EXPECT_EQ(at("trampolim"), at("blackhole") + 1);
  EXPECT_EQ(at("trampolim2"), at("blackhole") + 2);
  EXPECT_EQ(at("trampolim3"), at("blackhole") + 3);
  EXPECT_EQ(at("ball"), at("blackhole") + 4);

  const float widths[] = {129, 109, 129};
  const float rotations[] = {0, -55, 45};
  const float bounces[] = {1.5f, 2, 3};
  const float frictions[] = {0.5f, 1.5f, 0.5f};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    auto* pad = dynamic_cast<engine::Image*>(g.object(game::trampolineName(k)));
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->width(), widths[k]);
    EXPECT_EQ(pad->height(), 49);
    EXPECT_EQ(pad->rotation, rotations[k]);
    ASSERT_NE(pad->body(), nullptr);
    EXPECT_EQ(pad->body()->type(), engine::BodyType::Static);
    b2Body* b = pad->body()->raw();
    // The body stands on the picture's centre, turned with it.
    EXPECT_NEAR(b->GetPosition().x * engine::kUnitsPerMetre, pad->x, 1e-3);
    EXPECT_NEAR(b->GetPosition().y * engine::kUnitsPerMetre, pad->y, 1e-3);
    EXPECT_NEAR(b->GetAngle() / kDeg, rotations[k], 1e-3);
    b2Fixture* f = b->GetFixtureList();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->GetNext(), nullptr) << "one polygon only";
    EXPECT_FLOAT_EQ(f->GetDensity(), 1);
    EXPECT_FLOAT_EQ(f->GetFriction(), frictions[k]);
    EXPECT_FLOAT_EQ(f->GetRestitution(), bounces[k]);
    EXPECT_FALSE(f->IsSensor());
    EXPECT_EQ(f->GetFilterData().categoryBits, 1);
    EXPECT_EQ(f->GetFilterData().maskBits, 0xFFFF);
    // Exactly the pad's eight vertices, whatever the picture's width.
    ASSERT_EQ(f->GetType(), b2Shape::e_polygon);
    auto* poly = static_cast<b2PolygonShape*>(f->GetShape());
    ASSERT_EQ(poly->m_count, 8);
    for (const engine::Vec2& v : game::trampolineShape()) {
      bool found = false;
      for (int i = 0; i < poly->m_count; ++i)
        found |= std::abs(poly->m_vertices[i].x * engine::kUnitsPerMetre - v.x) < 1e-3 &&
                 std::abs(poly->m_vertices[i].y * engine::kUnitsPerMetre - v.y) < 1e-3;
      EXPECT_TRUE(found) << v.x << ", " << v.y;
    }
  }
}

TEST(Trampoline, ALevelWithoutPadsMakesNone) {
  FixtureGame g;
  g.play(padLevel({}));
  EXPECT_EQ(g.object("trampolim"), nullptr);
  EXPECT_TRUE(g.scene().gadgets.empty());
}

TEST(Trampoline, ThrowsTheBallBackAtItsBounceAlongItsTurnedNormal) {
  const struct {
    float rotation, bounce, speed;
  } cases[] = {
      {0, 4, 500},    {0, 0.8f, 500}, {0, 1, 500},   {0, 2.5f, 300},
      {-55, 2, 500},  {45, 2, 500},   {-65, 1.5f, 400},
      {0, 4, 1200},   // leaves at 4800 units/s: more than one Box2D step may carry
      {45, 3, 1400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("rotation " + std::to_string(c.rotation) + " bounce " + std::to_string(c.bounce) +
                 " speed " + std::to_string(c.speed));
    const game::TrampolinePlacement pad{320, 600, c.rotation, c.bounce, 0.5f, 129};
    FixtureGame g;
    g.play(padLevel({pad}));
    g.run();
    const Bounce b = throwAtPad(g, pad, c.speed);
    EXPECT_NEAR(b.in, c.speed, 0.05f * c.speed);
    // Gravity adds up to one frame's 15 units/s on the way in (thrown back b times) and takes
    // up to as much on the way out.
    EXPECT_GT(b.out, c.bounce * b.in - 20);
    EXPECT_LT(b.out, c.bounce * (b.in + 15) + 5);
    EXPECT_NEAR(b.across, 0, 25) << "thrown back along the normal";
  }
}

TEST(Trampoline, ANarrowPictureKeepsTheWholeBody) {
  // A 109-wide picture over the 125-wide body: 3.5 units past the picture's end the ball
  // still lands on the flat edge and goes straight back up; 70 units past it, it falls by.
  for (float side : {-1.f, 1.f}) {
    SCOPED_TRACE(side);
    const game::TrampolinePlacement pad{320, 600, 0, 2, 0.5f, 109};
    FixtureGame g;
    g.play(padLevel({pad}));
    EXPECT_EQ(g.object("trampolim")->contentBounds().right - g.object("trampolim")->contentBounds().left, 109);
    g.run();
    const float x = pad.x + side * (109.f / 2 + 3.5f);
    g.throwBall(x, 500, 0, 400);
    float minVy = 0;
    for (int f = 0; f < 20; ++f) {
      g.waitFrames(1);
      minVy = std::min(minVy, g.ballVelocity().y);
    }
    EXPECT_LT(minVy, -600) << "bounced up";
    EXPECT_NEAR(g.scene().ball->x, x, 2) << "straight up, off the flat edge";

    g.throwBall(pad.x + side * (109.f / 2 + 70), 500, 0, 400);
    g.waitFrames(20);
    EXPECT_GT(g.scene().ball->y, 640) << "nothing there";
  }
}

TEST(Trampoline, ABallAtRestOnAPadStaysAtRest) {
  for (float bounce : {4.f, 1.f, 0.8f}) {
    SCOPED_TRACE(bounce);
    const game::TrampolinePlacement pad{320, 600, 0, bounce, 0.5f, 129};
    FixtureGame g;
    g.play(padLevel({pad}));
    g.run();
    g.throwBall(320, pad.y - kPadTop - kBall, 0, 0);
    g.waitFrames(90);
    EXPECT_NEAR(g.scene().ball->y, pad.y - kPadTop - kBall, 1.5f);
    EXPECT_LT(g.ballSpeed(), 5);
  }
}

TEST(Trampoline, SoundsOncePerContactThatBegins) {
  const char* trm = "sound/trampolim.wav";
  {  // a contact that lasts: the ball rolls along a gently tilted pad
    FixtureGame g;
    g.play(padLevel({{320, 600, 5, 1.5f, 0.5f, 129}}));
    g.run();
    g.throwBall(290, 600 - kPadTop - kBall - 1, 0, 0);
    g.waitFrames(40);
    EXPECT_EQ(g.audioPlays(trm), 1);
    EXPECT_EQ(g.traceOf("trampoline").size(), 1u);
  }
  {  // a contact that ends: one throw off a strong turned pad, the ball flies clear of it
    FixtureGame g;
    const game::TrampolinePlacement pad{320, 600, -55, 2, 0.5f, 129};
    g.play(padLevel({pad}));
    g.run();
    throwAtPad(g, pad, 300);
    g.waitFrames(30);
    const engine::Vec2 b{g.scene().ball->x, g.scene().ball->y};
    ASSERT_GT(std::hypot(b.x - pad.x, b.y - pad.y), 150) << "the ball left the pad";
    EXPECT_EQ(g.audioPlays(trm), 1) << "no sound when the contact ends";
    EXPECT_EQ(g.traceOf("trampoline").size(), 1u);
  }
  {  // quick contacts: a ball bouncing to rest on a soft pad, with and without sound
    std::vector<float> paths[2];
    for (bool soundOn : {true, false}) {
      SCOPED_TRACE(soundOn);
      FixtureGame g;
      g.soundOn = soundOn;
      g.play(padLevel({{320, 600, 0, 0.8f, 0.5f, 129}}));
      g.run();
      g.throwBall(320, 520, 0, 120);
      for (int f = 0; f < 90; ++f) {
        g.waitFrames(1);
        paths[soundOn].push_back(g.scene().ball->y);
      }
      const auto events = g.traceOf("trampoline");
      EXPECT_GE(events.size(), 2u);
      for (const auto& e : events) {
        EXPECT_EQ(e["trampoline"], "trampolim");
        EXPECT_EQ(e["scene"], "mundo2.lvls.lvl2");
        EXPECT_NEAR(e["x"].get<float>(), 320, 1);
      }
      EXPECT_EQ(g.audioPlays(trm), soundOn ? static_cast<int>(events.size()) : 0);
    }
    EXPECT_EQ(paths[0], paths[1]) << "the bounce is the same with sound effects off";
  }
  {  // three pads, one handler each: each plays the same sound
    FixtureGame g;
    g.play(padLevel({{150, 600, 0, 1, 0.5f, 129}, {320, 600, 0, 1, 0.5f, 129}, {490, 600, 0, 1, 0.5f, 129}}));
    g.run();
    for (float x : {150.f, 320.f, 490.f}) {
      g.throwBall(x, 530, 0, 200);
      g.waitFrames(3);
    }
    std::set<std::string> pads;
    for (const auto& e : g.traceOf("trampoline")) pads.insert(e["trampoline"].get<std::string>());
    EXPECT_EQ(pads, (std::set<std::string>{"trampolim", "trampolim2", "trampolim3"}));
    EXPECT_EQ(g.audioPlays(trm), static_cast<int>(g.traceOf("trampoline").size()));
  }
}

TEST(Trampoline, SilentWhileTheSceneIsHiddenAndUnchangedByStopAndReplay) {
  FixtureGame g;
  const game::TrampolinePlacement pad{320, 600, -55, 2, 0.5f, 129};
  g.play(padLevel({pad}));
  g.run();
  throwAtPad(g, pad, 300);
  g.pressPlay();  // Stop
  ASSERT_EQ(g.state(), PlayState::Drawing);
  auto* p = g.object("trampolim");
  EXPECT_EQ(p->x, 320);
  EXPECT_EQ(p->y, 600);
  EXPECT_EQ(p->rotation, -55);
  ASSERT_NE(p->body(), nullptr);
  g.run();
  const Bounce b = throwAtPad(g, pad, 300);
  EXPECT_NEAR(b.out, 2 * b.in, 0.05f * b.in + 20) << "the next Play meets it unchanged";
  // Hidden: the handler is gone.
  g.scene().hide(engine::Phase::Will);
  EXPECT_FALSE(p->collisionHandler());
}

TEST(Trampoline, AFastBallAfterAStrongPadDoesNotPassThroughAStrokeOrThinTerrain) {
  // A bounce-4 pad throws the ball up at about 3000 to 5000 units/s into a 12-unit stroke,
  // or into a terrain piece 6 units thick; the ball must stay below either.
  for (float speed : {750.f, 1000.f, 1250.f}) {
    for (bool stroke : {true, false}) {
      SCOPED_TRACE(std::to_string(speed) + (stroke ? " stroke" : " terrain"));
      const game::TrampolinePlacement pad{320, 700, 0, 4, 0.5f, 129};
      LevelDefinition d = padLevel({pad});
      FixtureGame g;
      g.play(d);
      const float barrierY = 400;
      if (stroke) {
        g.drawStroke({{200, barrierY}, {440, barrierY}});
        ASSERT_EQ(g.segmentCount(), 1u);
      } else {
        engine::FixtureDef f;
        f.shape = engine::PolygonShape{{{-120, -3}, {120, -3}, {120, 3}, {-120, 3}}};
        auto& obj1 = *g.scene().obj1;
        obj1.x = 320;
        obj1.y = barrierY;
        ASSERT_EQ(g.rt().physics().addBody(obj1, engine::BodyType::Static, {f}), "");
      }
      g.run();
      g.throwBall(320, pad.y - kPadTop - kBall - 10, 0, speed);
      float top = 1e9f, fastest = 0;
      for (int f = 0; f < 45; ++f) {
        g.waitFrames(1);
        top = std::min<float>(top, g.scene().ball->y);
        fastest = std::max(fastest, g.ballSpeed());
      }
      EXPECT_GT(fastest, 3.5f * speed) << "thrown at full strength";
      const float halfThickness = stroke ? 6 : 3;
      EXPECT_GT(top, barrierY + halfThickness + kBall - 2) << "never got past the barrier";
      EXPECT_GT(g.scene().ball->y, barrierY) << "ends below it";
    }
  }
}

TEST(Trampoline, EveryPlacementOfTheGameHasItsPadWhereItsRowSays) {
  // The game's own rows (World 2 level 23 included: its pads are trampolim, trampolim2 and
  // trampolim3 like everywhere else).
  Level l;
  game::startGame({});
  int pads = 0;
  for (int w = 2; w <= 4; ++w)
    for (const game::LevelDefinition& d : game::worldLevels(w)) {
      if (d.trampolines.empty()) continue;
      const std::string name = game::levelSceneName(w, d.levelNumber);
      SCOPED_TRACE(name);
      ASSERT_TRUE(l.scenes().buildScene(name));
      auto* s = dynamic_cast<game::LevelScene*>(l.scenes().find(name));
      ASSERT_NE(s, nullptr);
      for (size_t k = 0; k < d.trampolines.size(); ++k) {
        const game::TrampolinePlacement& p = d.trampolines[k];
        auto* pad = dynamic_cast<engine::Image*>(shelltest::findByName(*s->topGrp, game::trampolineName(k)));
        ASSERT_NE(pad, nullptr) << k;
        EXPECT_EQ(pad->x, p.x);
        EXPECT_EQ(pad->y, p.y);
        EXPECT_EQ(pad->rotation, p.rotation);
        EXPECT_EQ(pad->width(), p.width);
        ASSERT_NE(pad->body(), nullptr);
        EXPECT_FLOAT_EQ(pad->body()->raw()->GetFixtureList()->GetRestitution(), p.bounce);
        ++pads;
      }
      l.scenes().removeScene(name);
    }
  EXPECT_EQ(pads, 47) << "the game holds 47 placements in all";
}
