// The physics world: bounce, sensors, contacts, shape checks, units and moves by the game.
#include "engine/Physics.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "TestBall.h"
#include "engine/System.h"

namespace engine {
namespace {

// One delivered event as plain values. Names are copied as strings, so an entry stays readable
// after the objects it tells of are removed. Fixture numbers are positions in the list given to
// addBody, counted from 0.
struct Recorded {
  CollisionEvent::Phase phase;
  std::string self, other;
  int selfFixture, otherFixture;
};

// googletest builds a new fixture object for each test, so world, tree and event list start fresh.
// The numbers below rest on two scales: 30 content units are a metre, and 30 calls of
// physics.frame() are one second.
class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = Group::make();
    // 15 metres per second squared is 450 units, so a falling body gains 15 units/s with each
    // frame.
    physics.setGravity(0, 15);
    physics.start();
  }

  // Resting heights in the tests count on a radius of 35: on a box 40 high centred at y = 600 the
  // ball's centre comes to 600 - 20 - 35 = 545.
  std::shared_ptr<Circle> makeBall(float x, float y, float bounce = 0.1f) {
    return makeTestBall(physics, *root, x, y, bounce);
  }

  // A static w x h box centred on (x, y).
  std::shared_ptr<RectShape> makeBox(const std::string& name, float x, float y, float w, float h,
                                     float bounce = 0, BodyType type = BodyType::Static,
                                     bool sensor = false) {
    auto box = RectShape::make(root.get(), 0, 0, w, h);
    box->x = x;
    box->y = y;
    box->name = name;
    FixtureDef f;
    f.bounce = bounce;
    f.friction = 0.5f;
    f.isSensor = sensor;
    // An empty string from addBody means success. googletest's ASSERT macros need a function
    // returning void, so a refusal here is reported but the test runs on.
    EXPECT_EQ(physics.addBody(*box, type, {rectangleOf(*box, f)}), "");
    return box;
  }

  // Appends one entry for each event delivered to o. A contact between two recorded objects
  // therefore gives two entries, one from each side.
  void record(DisplayObject& o) {
    o.setCollisionHandler([this](const CollisionEvent& e) {
      events.push_back({e.phase, e.self->name, e.other->name, e.selfFixture, e.otherFixture});
    });
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) physics.frame();
  }

  // Members are destroyed in reverse order, so root lets go of its objects while the world still
  // exists. PhysicsLifetime covers the opposite order.
  Physics physics;
  std::shared_ptr<Group> root;
  std::vector<Recorded> events;
};

// ---- bounce ----------------------------------------------------------------------------

struct BounceCase {
  float ball, pad, expected;
};

class BounceTest : public PhysicsTest, public ::testing::WithParamInterface<BounceCase> {};

// The ball leaves a pad with the larger of the two bounces times its impact speed, also
// above 1: a bounce-4 pad throws it back four times as fast as it came.
TEST_P(BounceTest, ReboundSpeedIsTheLargerBounceTimesImpactSpeed) {
  const BounceCase c = GetParam();
  // The centre falls 445 units, from 100 to 545, and hits at about sqrt(2 * 450 * 445) = 633
  // units/s after 1.4 s, or 42 of the 90 frames.
  auto ball = makeBall(320, 100, c.ball);
  makeBox("pad", 320, 600, 300, 40, c.pad);
  float impact = 0, rebound = 0;
  bool bounced = false;
  for (int i = 0; i < 90 && !bounced; ++i) {
    float before = ball->body()->linearVelocity().y;
    physics.frame();
    float after = ball->body()->linearVelocity().y;
    // In free fall the downward speed grows, so a drop in it means the pad was hit. The margin of
    // 1 keeps rounding from counting as a hit.
    if (before > 0 && after < before - 1) {  // the contact happened in this frame
      impact = before + 15;  // at most one more step of gravity before the hit
      rebound = -after;
      bounced = true;
    }
  }
  ASSERT_TRUE(bounced);
  ASSERT_GT(impact, 400);
  const float ratio = rebound / impact;
  // A bounce of 0.1 gives a rebound of some 63 units/s, and one frame of gravity can take 15 of
  // that. A relative tolerance would be too tight, so an upper limit is checked.
  if (c.expected < 0.2f) {
    EXPECT_LT(ratio, 0.2f);
  } else {
    EXPECT_NEAR(ratio, c.expected, 0.08f * c.expected) << "ball " << c.ball << " pad " << c.pad;
  }
}

// The last case puts the strong bounce on the ball, which shows that the larger value wins on
// either side and not just on the pad's.
INSTANTIATE_TEST_SUITE_P(Pads, BounceTest,
                         ::testing::Values(BounceCase{0.1f, 0.1f, 0.1f}, BounceCase{0.1f, 0.8f, 0.8f},
                                           BounceCase{0.1f, 1.f, 1.f}, BounceCase{0.1f, 2.f, 2.f},
                                           BounceCase{0.1f, 4.f, 4.f}, BounceCase{4.f, 0.1f, 4.f}));

TEST_F(PhysicsTest, BounceFourPadThrowsTheBallFarHigherThanAPointOnePad) {
  // Drops a ball in a world of its own and returns how far it rises after the first bounce. While
  // down is true, lowest follows the fall; the first frame with upward speed switches to tracking
  // the peak, and downward speed after that ends the loop.
  auto peakAfterBounce = [&](float padBounce) {
    Physics world;
    world.setGravity(0, 15);
    world.start();
    auto g = Group::make();
    auto ball = Circle::make(g.get(), 0, 0, 35);
    ball->x = 320;
    ball->y = 300;
    FixtureDef bf;
    bf.shape = CircleShape{35};
    bf.bounce = 0.1f;
    world.addBody(*ball, BodyType::Dynamic, {bf});
    auto pad = RectShape::make(g.get(), 0, 0, 300, 40);
    pad->x = 320;
    pad->y = 600;
    FixtureDef pf;
    pf.bounce = padBounce;
    world.addBody(*pad, BodyType::Static, {rectangleOf(*pad, pf)});
    float lowest = 0, peak = 1e9f;
    bool down = true;
    // 150 frames are 5 s. With a pad of 4 the fall takes about 1.04 s and the ball leaves at
    // roughly 4 * 470 = 1880 units/s, which needs 4.2 s to the top, so the loop ends shortly
    // before the peak.
    for (int i = 0; i < 150; ++i) {
      world.frame();
      if (down) {
        lowest = std::max<float>(lowest, ball->y);
        if (ball->body()->linearVelocity().y < 0) down = false;
      } else {
        peak = std::min<float>(peak, ball->y);
        if (ball->body()->linearVelocity().y > 0) break;
      }
    }
    return lowest - peak;  // how high it rose after the bounce, content units
  };
  // From y = 300 to the resting height 545 is 245 units. The rise goes with the square of the
  // bounce: 0.1 gives about 2.45 units against a limit of 12.25, and 4 gives nearly 3920 against
  // 2450.
  const float fall = 600 - 20 - 35 - 300;
  const float low = peakAfterBounce(0.1f);
  const float high = peakAfterBounce(4.f);
  EXPECT_LT(low, 0.05f * fall);
  EXPECT_GT(high, 10 * fall);  // 4 squared = 16 times the fall, less what the frames cut off
}

// Box2D cuts a speed that carries a body more than 2 metres in one step (3600 units/s at
// 1/60 s); a strong pad throws a fast ball well beyond that, and the throw is kept whole.
TEST_F(PhysicsTest, AFastThrowFromAStrongPadIsNotCutToOneStepsLargestMove) {
  // Without gravity the speed is constant before and after the hit, so it can be compared within 1
  // percent. The throws should give 4000 and 6000 units/s, both above 3600.
  physics.setGravity(0, 0);
  for (float speed : {1000.f, 1500.f}) {
    SCOPED_TRACE(speed);
    auto ball = makeBall(320, 500);
    auto pad = makeBox("pad", 320, 600, 300, 40, 4);
    ball->body()->setLinearVelocity(0, speed);
    float fastest = 0;
    for (int i = 0; i < 6; ++i) {
      physics.frame();
      fastest = std::max(fastest, -ball->body()->linearVelocity().y);
    }
    EXPECT_NEAR(fastest, 4 * speed, 0.01f * 4 * speed);
    // And it keeps going at that speed through free flight.
    EXPECT_NEAR(-ball->body()->linearVelocity().y, 4 * speed, 0.01f * 4 * speed);
    ball.reset();
    pad.reset();
    // The old group still holds the shapes after the two resets. Replacing it lets them go, so the
    // next ball does not start among the previous round's bodies.
    root = Group::make();
  }
}

TEST_F(PhysicsTest, AStillKinematicBodyLeavesItsObjectsAngleExact) {
  auto disc = Circle::make(root.get(), 0, 0, 35);
  disc->x = 200;
  disc->y = 200;
  FixtureDef f;
  f.shape = CircleShape{35};
  f.isSensor = true;
  ASSERT_EQ(physics.addBody(*disc, BodyType::Kinematic, {f}), "");
  for (int i = 1; i <= 400; ++i) {
    // The object is turned while its body has no speed of its own. An angle read back through
    // radians would be rounded, and the exact comparison below would catch it.
    disc->rotation += 2;
    physics.frame();
    ASSERT_EQ(disc->rotation, 2.f * i);
  }
  // 800 degrees is 13.96 radians: the body takes the full angle too, without wrapping at 360.
  EXPECT_NEAR(disc->body()->raw()->GetAngle(), 800 * std::numbers::pi / 180, 1e-3);
  EXPECT_EQ(disc->x, 200);
}

// ---- sensors ---------------------------------------------------------------------------

TEST_F(PhysicsTest, ABallRestingOnABoxFallsThroughWhenTheBoxTurnsSensorAndStopsWhenSolidAgain) {
  auto ball = makeBall(320, 400);
  auto ground = makeBox("ground", 320, 600, 400, 40);
  auto floor = makeBox("floor", 320, 900, 400, 40);
  frames(150);  // lands and falls asleep
  ASSERT_NEAR(ball->y, 600 - 20 - 35, 2);
  ASSERT_FALSE(ball->body()->isAwake());

  // A sleeping body is left out of the simulation, so this change has to wake the ball; otherwise
  // it would hang in the air at 545.
  ground->body()->setSensor(true);
  EXPECT_TRUE(ground->body()->isSensor());
  EXPECT_TRUE(ball->body()->isAwake());
  // The drop from 545 to 845 takes sqrt(2 * 300 / 450) = 1.15 s, about 35 of the 60 frames.
  frames(60);
  EXPECT_NEAR(ball->y, 900 - 20 - 35, 2) << "the ball should have fallen onto the floor";

  // Solid again: the ball, now under it, stays on the floor; a new ball dropped lands on it.
  ground->body()->setSensor(false);
  EXPECT_FALSE(ground->body()->isSensor());
  auto second = makeBall(320, 300);
  frames(60);
  EXPECT_NEAR(second->y, 600 - 20 - 35, 2);
}

TEST_F(PhysicsTest, ASensorStopsNothingButReportsTheOverlapOnce) {
  auto ball = makeBall(320, 100);
  auto star = makeBox("star", 320, 300, 78, 71, 0, BodyType::Kinematic, true);
  // With the ball recorded as well, each phase would appear twice in events.
  record(*star);
  frames(60);
  EXPECT_GT(ball->y, 500);
  std::vector<CollisionEvent::Phase> phases;
  for (auto& e : events) phases.push_back(e.phase);
  EXPECT_EQ(phases, (std::vector{CollisionEvent::Phase::Began, CollisionEvent::Phase::Ended}));
}

// ---- contacts --------------------------------------------------------------------------

TEST_F(PhysicsTest, StaticAndKinematicBodiesReportNoContactsAmongThemselves) {
  auto ground = makeBox("ground", 320, 600, 400, 40);
  auto mover = makeBox("mover", 320, 500, 100, 100, 0, BodyType::Kinematic);
  auto star = makeBox("star", 320, 600, 78, 71, 0, BodyType::Kinematic, true);
  auto hole = RectShape::make(root.get(), 0, 0, 60, 60);
  hole->x = 320;
  hole->y = 600;
  hole->name = "hole";
  FixtureDef hf;
  hf.shape = CircleShape{30};
  hf.isSensor = true;
  ASSERT_EQ(physics.addBody(*hole, BodyType::Static, {hf}), "");
  // The casts give the braced list a single element type; with three different shape pointers it
  // could not be deduced.
  for (auto* o : {static_cast<DisplayObject*>(ground.get()), static_cast<DisplayObject*>(mover.get()),
                  static_cast<DisplayObject*>(star.get()), static_cast<DisplayObject*>(hole.get())})
    record(*o);
  mover->body()->setLinearVelocity(0, 100);  // sweeps through the ground, the star and the hole
  frames(60);
  // At 100 units/s for 2 s the mover goes from 500 to 700. Without this check an empty event list
  // would prove nothing, as the mover might have stood still.
  EXPECT_GT(mover->y, 650);
  // The message is evaluated when the check fails, and then events has a first entry, so events[0]
  // is not read from an empty vector.
  EXPECT_TRUE(events.empty()) << events.size() << " events, first " << events[0].self << "/"
                              << events[0].other;
}

TEST_F(PhysicsTest, EventsComeInOrderToBothSidesWithSelfAndOtherSwapped) {
  auto ball = makeBall(320, 100);
  auto star = makeBox("star", 320, 300, 78, 71, 0, BodyType::Kinematic, true);
  // The ground is two fixtures; the ball lands on the second one.
  auto ground = RectShape::make(root.get(), 0, 0, 400, 40);
  ground->x = 320;
  ground->y = 600;
  ground->name = "ground";
  FixtureDef left, right;
  // With the ground at x = 320 the left box spans x from -80 to 120 and the right one from 220 to
  // 420, so the ball falling at x = 320 lands on fixture 1.
  left.shape = BoxShape{200, 40, -300, 0, 0};
  right.shape = BoxShape{200, 40, 0, 0, 0};
  ASSERT_EQ(physics.addBody(*ground, BodyType::Static, {left, right}), "");
  for (auto* o : {static_cast<DisplayObject*>(ball.get()), static_cast<DisplayObject*>(star.get()),
                  static_cast<DisplayObject*>(ground.get())})
    record(*o);
  frames(90);

  using P = CollisionEvent::Phase;
  // Each contact reaches both objects, one right after the other; which goes first is
  // Box2D's fixture order, so compare each pair as a set.
  ASSERT_GE(events.size(), 6u);  // the ball may bounce a little on the ground after
  // Checks entries i and i + 1 as one contact: same phase, with names and fixture numbers
  // exchanged. ofA then picks the entry seen from a, whichever came first. Entry i + 1 must exist,
  // which the size check above ensures for i up to 4.
  auto pairIs = [&](size_t i, P phase, const std::string& a, const std::string& b, int aFix, int bFix) {
    const Recorded& x = events[i];
    const Recorded& y = events[i + 1];
    EXPECT_EQ(x.phase, phase);
    EXPECT_EQ(y.phase, phase);
    EXPECT_EQ(x.self, y.other);
    EXPECT_EQ(x.other, y.self);
    EXPECT_EQ(x.selfFixture, y.otherFixture);
    EXPECT_EQ(x.otherFixture, y.selfFixture);
    const Recorded& ofA = x.self == a ? x : y;
    EXPECT_EQ(ofA.self, a);
    EXPECT_EQ(ofA.other, b);
    EXPECT_EQ(ofA.selfFixture, aFix);
    EXPECT_EQ(ofA.otherFixture, bFix);
  };
  pairIs(0, P::Began, "ball", "star", 0, 0);
  pairIs(2, P::Ended, "ball", "star", 0, 0);
  pairIs(4, P::Began, "ball", "ground", 0, 1);
}

TEST_F(PhysicsTest, HandlersMayRemoveObjectsWhoseEventsAreStillQueued) {
  // Two stars overlap the ball in the same step; the first handler to run removes the ball
  // and both stars. Nothing is delivered to or about a removed object after that.
  auto ball = makeBall(320, 100);
  // The stars cover x from 261 to 339 and from 301 to 379, and the ball 285 to 355, so it meets
  // both at the same height.
  auto starA = makeBox("starA", 300, 300, 78, 71, 0, BodyType::Kinematic, true);
  auto starB = makeBox("starB", 340, 300, 78, 71, 0, BodyType::Kinematic, true);
  int calls = 0;
  // Weak pointers let the handler find the objects without owning them; a captured shared_ptr
  // would stop weakBall from expiring.
  std::weak_ptr<DisplayObject> weakBall = ball, weakA = starA, weakB = starB;
  auto removeAll = [&](const CollisionEvent&) {
    ++calls;
    for (auto& w : {weakBall, weakA, weakB})
      if (auto o = w.lock()) o->removeSelf();
  };
  ball->setCollisionHandler(removeAll);
  starA->setCollisionHandler(removeAll);
  starB->setCollisionHandler(removeAll);
  const size_t before = physics.bodyCount();
  // After these resets the test holds no owning pointers, so removeSelf in the handler can really
  // end the objects while their events are being delivered.
  ball.reset();
  starA.reset();
  starB.reset();
  frames(60);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(weakBall.expired());
  EXPECT_EQ(physics.bodyCount(), before - 3);
}

TEST_F(PhysicsTest, AHandlerMayReplaceItsOwnHandlerAndSetVelocityAndGravity) {
  auto ball = makeBall(320, 100);
  auto cannon = makeBox("cannon", 320, 300, 100, 100, 0, BodyType::Static, true);
  int caught = 0;
  cannon->setCollisionHandler([&](const CollisionEvent& e) {
    if (e.phase != CollisionEvent::Phase::Began) return;
    ++caught;
    e.other->body()->setLinearVelocity(600, 0);
    // With gravity left on, the vertical speed would grow by 15 units/s in each later frame and
    // miss the 0 expected at the end.
    physics.setGravity(0, 0);
    // Nothing captured may be used after this call, so it has to stay the last statement.
    cannon->clearCollisionHandler();  // destroys this very lambda while it runs
  });
  frames(40);
  EXPECT_EQ(caught, 1);
  EXPECT_NEAR(ball->body()->linearVelocity().x, 600, 1);
  EXPECT_NEAR(ball->body()->linearVelocity().y, 0, 1);
}

// ---- shapes ----------------------------------------------------------------------------

struct BadShape {
  // Becomes part of the test's name, so it must differ from the others even after spaces and
  // punctuation are replaced.
  const char* what;
  Shape shape;
};

class BadShapeTest : public PhysicsTest, public ::testing::WithParamInterface<BadShape> {};

TEST_P(BadShapeTest, IsRefusedWithAReasonAndNothingReachesBox2D) {
  auto o = RectShape::make(root.get(), 0, 0, 10, 10);
  o->name = "terrain";
  // The log may already hold entries, so the check below is on the difference: one refused body
  // adds exactly one problem.
  const size_t problems = loggedProblems().size();
  FixtureDef good;
  good.shape = BoxShape{50, 50};
  FixtureDef bad;
  bad.shape = GetParam().shape;
  // A bad fixture refuses the whole body, even after a good one.
  std::string err = physics.addBody(*o, BodyType::Static, {good, bad});
  EXPECT_NE(err, "");
  EXPECT_NE(err.find("terrain"), std::string::npos) << err;
  EXPECT_EQ(o->body(), nullptr);
  EXPECT_EQ(physics.bodyCount(), 0u);
  EXPECT_EQ(loggedProblems().size(), problems + 1);
  // Boxes and circles have no vertex list. For polygons, validatePolygon must agree with the
  // refusal by addBody.
  if (auto* p = std::get_if<PolygonShape>(&GetParam().shape)) {
    EXPECT_NE(validatePolygon(p->vertices), "");
  }
}

// Returns n corners on a circle of radius r, starting at (r, 0); with y down, growing angles go
// clockwise on screen. Nine corners are one more than Box2D's default limit of 8, so 9 makes a bad
// shape and 8 a good one.
std::vector<Vec2> regular(int n, float r) {
  std::vector<Vec2> v;
  for (int i = 0; i < n; ++i) {
    float a = 2 * std::numbers::pi_v<float> * i / n;
    v.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return v;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, BadShapeTest,
    ::testing::Values(
        BadShape{"two vertices", PolygonShape{{{0, 0}, {10, 0}}}},
        BadShape{"nine vertices", PolygonShape{regular(9, 50)}},
        BadShape{"concave", PolygonShape{{{0, 0}, {50, 0}, {50, 50}, {25, 10}, {0, 50}}}},
        BadShape{"middle vertex in line", PolygonShape{{{0, 0}, {25, 0}, {50, 0}, {50, 50}, {0, 50}}}},
        BadShape{"all in line", PolygonShape{{{0, 0}, {10, 10}, {20, 20}}}},
        BadShape{"repeated vertex", PolygonShape{{{0, 0}, {50, 0}, {50, 0}, {50, 50}}}},
        BadShape{"tiny triangle", PolygonShape{{{0, 0}, {0.2f, 0}, {0, 0.2f}}}},
        BadShape{"sliver", PolygonShape{{{0, 0}, {100, 0}, {100, 0.001f}}}},
        BadShape{"bow tie", PolygonShape{{{0, 0}, {50, 50}, {50, 0}, {0, 50}}}},
        BadShape{"pentagram", PolygonShape{{{0, -50}, {29, 40}, {-48, -15}, {48, -15}, {-29, 40}}}},
        BadShape{"not a number", PolygonShape{{{0, 0}, {50, NAN}, {0, 50}}}},
        BadShape{"zero-width box", BoxShape{0, 50}},
        BadShape{"zero circle", CircleShape{0}}),
    [](const auto& info) {
      // googletest accepts letters, digits and underscores in parameter names, so "zero-width box"
      // becomes "zero_width_box". The cast matters because isalnum is undefined for negative char
      // values.
      std::string n = info.param.what;
      std::replace_if(n.begin(), n.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
      return n;
    });

TEST_F(PhysicsTest, PolygonsOfEitherWindingAreAcceptedAndSolid) {
  // Clockwise and counter-clockwise on screen (y down): both become Box2D's own winding.
  const std::vector<Vec2> clockwiseOnScreen{{-100, -20}, {100, -20}, {100, 20}, {-100, 20}};
  std::vector<Vec2> counterClockwise(clockwiseOnScreen.rbegin(), clockwiseOnScreen.rend());
  float x = 150;
  std::vector<std::shared_ptr<Circle>> balls;
  for (const auto& outline : {clockwiseOnScreen, counterClockwise, regular(8, 60)}) {
    EXPECT_EQ(validatePolygon(outline), "");
    auto block = RectShape::make(root.get(), 0, 0, 200, 40);
    block->x = x;
    block->y = 600;
    FixtureDef f;
    f.shape = PolygonShape{outline};
    ASSERT_EQ(physics.addBody(*block, BodyType::Static, {f}), "");
    auto* shape = static_cast<b2PolygonShape*>(block->body()->raw()->GetFixtureList()->GetShape());
    for (int i = 0; i < shape->m_count; ++i) {
      // Two edges that meet at a corner must have a positive cross product. The first outline has
      // it as given: (200, 0) and (0, 40) give 200 * 40. The same points in reverse order give a
      // negative one unless they are turned round on the way in.
      b2Vec2 e1 = shape->m_vertices[(i + 1) % shape->m_count] - shape->m_vertices[i];
      b2Vec2 e2 = shape->m_vertices[(i + 2) % shape->m_count] - shape->m_vertices[(i + 1) % shape->m_count];
      EXPECT_GT(b2Cross(e1, e2), 0);
    }
    // Box2D builds a hull from the points and may drop some, so an equal count shows that no
    // corner was lost.
    EXPECT_EQ(shape->m_count, static_cast<int>(outline.size()));
    balls.push_back(makeBall(x, 400));
    x += 170;
  }
  frames(90);
  EXPECT_NEAR(balls[0]->y, 600 - 20 - 35, 2);
  EXPECT_NEAR(balls[1]->y, 600 - 20 - 35, 2);
  // The octagon's topmost point is a corner 60 above its centre, so the ball first touches with
  // its own centre near 600 - 60 - 35 = 505.
  EXPECT_LT(balls[2]->y, 600 - 50);
}

TEST_F(PhysicsTest, SegmentBoxesFollowTheSegmentAndShortOnesStillGetAValidBox) {
  struct Case {
    Vec2 a, b;
    float w, h, angle;
  };
  // A stroke becomes a box as long as the segment, centred on its middle and turned along it: (0,
  // 0) to (0, 50) gives 50 x 12 at 90 degrees. Lengths of 0 and 0.01 are raised to 1, since
  // addBody refuses a box without width.
  for (const Case& c : {Case{{0, 0}, {100, 0}, 100, 12, 0}, Case{{0, 0}, {0, 50}, 50, 12, 90},
                        Case{{10, 10}, {10, 10}, 1, 12, 0}, Case{{5, 5}, {5.01f, 5}, 1, 12, 0}}) {
    FixtureDef f = segmentBox(c.a, c.b, 12);
    auto& box = std::get<BoxShape>(f.shape);
    EXPECT_NEAR(box.w, c.w, 1e-3);
    EXPECT_NEAR(box.h, c.h, 1e-3);
    EXPECT_NEAR(box.cx, (c.a.x + c.b.x) / 2, 1e-3);
    EXPECT_NEAR(box.cy, (c.a.y + c.b.y) / 2, 1e-3);
    EXPECT_NEAR(box.angle, c.angle, 1e-3);
    auto seg = Line::make(root.get(), c.a, c.b, 12);
    ASSERT_EQ(physics.addBody(*seg, BodyType::Static, {f}), "");
    auto* shape = static_cast<b2PolygonShape*>(seg->body()->raw()->GetFixtureList()->GetShape());
    EXPECT_EQ(shape->m_count, 4);
    // The box asked for, not Box2D's 1 x 1 metre fallback box.
    b2MassData mass;
    // With density 1 the mass is the area in square metres, and 30 * 30 turns it into square
    // units: the 100 x 12 box has mass 1.333, which gives 1200.
    shape->ComputeMass(&mass, 1);
    EXPECT_NEAR(mass.mass * kUnitsPerMetre * kUnitsPerMetre, c.w * c.h, 0.01f * c.w * c.h);
    EXPECT_NEAR(mass.center.x * kUnitsPerMetre, box.cx, 1e-3);
  }
  // A ball rests on a slanted stroke of many segments instead of falling through.
  auto ball = makeBall(200, 300);
  for (int i = 0; i < 40; ++i) {
    auto seg = Line::make(root.get(), {0, 0}, {10, 1}, 12);
    seg->x = 100 + 10 * i;
    seg->y = 500 + i;
    ASSERT_EQ(physics.addBody(*seg, BodyType::Static, {segmentBox({0, 0}, {10, 1}, 12)}), "");
  }
  frames(20);
  EXPECT_LT(ball->y, 520);
}

// ---- units and moves -------------------------------------------------------------------

TEST_F(PhysicsTest, GravityFifteenIs450UnitsPerSecondSquared) {
  auto ball = makeBall(320, 0);
  frames(30);  // one second
  // The exact fall is 225 units. Moving in steps of 1/60 s overshoots a little, to 450 / 3600 *
  // (60 * 61 / 2) = 228.75, which is inside the 6.75 allowed.
  EXPECT_NEAR(ball->y, 450.f / 2, 0.03f * 225);
  EXPECT_NEAR(ball->body()->linearVelocity().y, 450, 1);
  physics.setGravity(0, 0);
  EXPECT_EQ(physics.gravity().y, 0);
}

TEST_F(PhysicsTest, VelocitiesAreContentUnitsAndDegreesPerSecondClockwise) {
  physics.setGravity(0, 0);
  auto ball = makeBall(100, 100);
  ball->body()->setLinearVelocity(300, -60);
  ball->body()->setAngularVelocity(90);
  EXPECT_NEAR(ball->body()->linearVelocity().x, 300, 1e-3);
  EXPECT_NEAR(ball->body()->angularVelocity(), 90, 1e-3);
  frames(30);
  EXPECT_NEAR(ball->x, 400, 0.5f);
  EXPECT_NEAR(ball->y, 40, 0.5f);
  EXPECT_NEAR(ball->rotation, 90, 0.1f);  // clockwise on screen is positive
  // Four more seconds at 90 degrees per second add 360 to the first 90.
  frames(120);
  EXPECT_NEAR(ball->rotation, 450, 0.5f);  // never wrapped
}

TEST_F(PhysicsTest, MovingOrTurningAnObjectMovesItsBody) {
  physics.setGravity(0, 0);
  auto box = makeBox("box", 100, 100, 50, 50);
  auto ball = makeBall(320, 320);
  box->x = 250;
  box->y = 400;
  box->rotation = 30;
  ball->x = 500;
  // One frame carries the new places and angle from the objects to their bodies; x = 250 arrives
  // as 8.333 metres.
  frames(1);
  b2Vec2 p = box->body()->raw()->GetPosition();
  EXPECT_NEAR(p.x * kUnitsPerMetre, 250, 1e-3);
  EXPECT_NEAR(p.y * kUnitsPerMetre, 400, 1e-3);
  EXPECT_NEAR(box->body()->raw()->GetAngle(), 30 * std::numbers::pi / 180, 1e-5);
  EXPECT_EQ(box->x, 250);  // a static body does not write back a rounded value
  // A dynamic body writes its place back to the object, so rounding is possible and a tolerance is
  // needed here.
  EXPECT_NEAR(ball->x, 500, 1e-3);
  EXPECT_NEAR(ball->body()->raw()->GetPosition().x * kUnitsPerMetre, 500, 1e-3);
}

// A ball faster than Box2D's 2 m a step (3600 units/s) flies at its own speed.
TEST_F(PhysicsTest, AFastBallKeepsItsSpeedInFreeFlight) {
  physics.setGravity(0, 0);
  auto ball = makeBall(0, 0);
  ball->body()->setLinearVelocity(6000, 0);
  // Three frames are 0.1 s, hence 600 units. Held to 3600 units/s the ball would reach 360.
  frames(3);
  EXPECT_NEAR(ball->x, 600, 1);
  EXPECT_NEAR(ball->body()->linearVelocity().x, 6000, 1);
}

TEST_F(PhysicsTest, AFastBallStopsAtAThinStaticBox) {
  physics.setGravity(0, 0);
  // At 12000 units/s the ball moves 200 units in a step of 1/60 s, more than the box's 12 and its
  // own 70 together, so a check of end positions alone could miss the box.
  for (float speed : {1500.f, 3000.f, 6000.f, 12000.f}) {
    auto ball = makeBall(100, 300);
    auto stroke = makeBox("stroke", 400, 300, 12, 200);
    ball->body()->setLinearVelocity(speed, 0);
    for (int i = 0; i < 10; ++i) {
      frames(1);
      // The box's near face is at 394, so the ball's centre should stop at 359; 2 units of slack
      // make the limit 361. It is checked after every frame, as a ball that passed could do so in
      // any of them.
      ASSERT_LT(ball->x, 400 - 6 - 35 + 2) << speed << " units/s passed the box";
    }
    // Both leave the world here, so the next speed starts without the previous ball and box in its
    // way.
    ball->removeSelf();
    stroke->removeSelf();
  }
}

TEST_F(PhysicsTest, BodiesKeepFollowingTheirObjectsAfterOthersLeaveOrChangeType) {
  std::vector<std::shared_ptr<RectShape>> boxes;
  for (int i = 0; i < 4; ++i) boxes.push_back(makeBox("box" + std::to_string(i), 100 + 100 * i, 100, 40, 40));
  // Removing from the middle and then from the front disturbs the order of the remaining bodies;
  // box 3 must still drive its own body afterwards.
  boxes[1]->removeSelf();
  boxes[0]->removeSelf();
  boxes[3]->x = 600;  // the last one moved in the list when the others left
  frames(1);
  EXPECT_NEAR(boxes[3]->body()->raw()->GetPosition().x * kUnitsPerMetre, 600, 1e-3);

  boxes[2]->body()->setType(BodyType::Dynamic);  // now it falls, and its object with it
  EXPECT_EQ(boxes[2]->body()->type(), BodyType::Dynamic);
  frames(30);
  EXPECT_NEAR(boxes[2]->y, 100 + 225, 10);
  boxes[2]->body()->setType(BodyType::Static);
  // Once static again the box must keep its height exactly, although it was falling at about 450
  // units/s when the type changed.
  const float y = boxes[2]->y;
  frames(10);
  EXPECT_EQ(boxes[2]->y, y);
}

TEST_F(PhysicsTest, NothingMovesWhilePausedAndBodiesLeaveWithTheirObjects) {
  auto ball = makeBall(320, 100);
  physics.pause();
  frames(30);
  // Exact equality holds because a paused frame must not write to the object at all.
  EXPECT_EQ(ball->y, 100);
  physics.start();
  frames(1);
  EXPECT_GT(ball->y, 100);
  EXPECT_EQ(physics.bodyCount(), 1u);
  ball->removeSelf();
  EXPECT_EQ(physics.bodyCount(), 0u);
}

TEST(PhysicsLifetime, ObjectsMayOutliveTheWorld) {
  auto root = Group::make();
  auto ball = Circle::make(root.get(), 0, 0, 35);
  {
    // The world lives in an inner block, so it is destroyed at the closing brace while ball and
    // root live on.
    Physics physics;
    FixtureDef f;
    f.shape = CircleShape{35};
    ASSERT_EQ(physics.addBody(*ball, BodyType::Dynamic, {f}), "");
  }
  ASSERT_NE(ball->body(), nullptr);
  // The object keeps its body wrapper, but the Box2D body behind it went with the world, so raw()
  // must be null and not dangle.
  EXPECT_EQ(ball->body()->raw(), nullptr);
  // Removal normally takes the body out of the world too; here it has to work with no world left.
  ball->removeSelf();
}

}  // namespace
}  // namespace engine
