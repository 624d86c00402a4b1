// The physics world never takes or gives numbers that are not finite: bad places, turns and
// speeds from the game are refused, a body whose motion breaks down is stopped before it
// can touch anything, and impulses piled up by a wedged body are not carried on. Also the
// fixtures a body gains or swaps after it is made.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "TestBall.h"
#include "engine/Physics.h"

namespace engine {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

class PhysicsNumbers : public ::testing::Test {
 protected:
  void SetUp() override {
    root = Group::make();
    physics.setGravity(0, 15);
    physics.setContinuous(true);
    physics.start();
  }
  std::shared_ptr<Circle> makeBall(float x, float y, float bounce = 0.1f) {
    return makeTestBall(physics, *root, x, y, bounce);
  }
  std::shared_ptr<RectShape> makeBox(float x, float y, float w, float h, bool sensor = false) {
    auto box = RectShape::make(root.get(), 0, 0, w, h);
    box->x = x;
    box->y = y;
    box->name = sensor ? "sensor" : "box";
    FixtureDef f;
    f.friction = 0.5f;
    f.isSensor = sensor;
    EXPECT_EQ(physics.addBody(*box, BodyType::Static, {rectangleOf(*box, f)}), "");
    return box;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) physics.frame();
  }

  Physics physics;
  std::shared_ptr<Group> root;
};

TEST_F(PhysicsNumbers, PlacesTurnsAndSpeedsThatAreNotNumbersAreRefused) {
  // No body for an object that stands or turns at a place that is not a number.
  const struct {
    float x, y, rotation;
  } bad[] = {{kNaN, 0, 0}, {0, kInf, 0}, {0, 0, kNaN}, {-kInf, 0, kInf}};
  for (const auto& b : bad) {
    auto o = Circle::make(root.get(), 0, 0, 10);
    o->x = b.x;
    o->y = b.y;
    o->rotation = b.rotation;
    FixtureDef f;
    f.shape = CircleShape{10};
    EXPECT_NE(physics.addBody(*o, BodyType::Dynamic, {f}), "");
    EXPECT_EQ(o->body(), nullptr);
  }
  // Speeds that are not numbers leave the speed as it was.
  physics.setGravity(0, 0);
  auto ball = makeBall(100, 100);
  ball->body()->setLinearVelocity(30, 60);
  ball->body()->setAngularVelocity(90);
  ball->body()->setLinearVelocity(kNaN, 0);
  ball->body()->setLinearVelocity(0, kInf);
  ball->body()->setAngularVelocity(-kInf);
  EXPECT_NEAR(ball->body()->linearVelocity().x, 30, 1e-3);
  EXPECT_NEAR(ball->body()->linearVelocity().y, 60, 1e-3);
  EXPECT_NEAR(ball->body()->angularVelocity(), 90, 1e-3);
  // A static body whose object is moved to a place that is not a number stays where it was;
  // so does a moving one turned to such an angle, which goes on from its last sound turn.
  auto box = makeBox(300, 500, 100, 20);
  box->x = kNaN;
  ball->rotation = kInf;
  frames(2);
  EXPECT_NEAR(box->body()->raw()->GetPosition().x * kUnitsPerMetre, 300, 1e-3);
  EXPECT_TRUE(std::isfinite(ball->body()->raw()->GetAngle()));
  EXPECT_TRUE(std::isfinite(ball->rotation));
  EXPECT_FALSE(ball->body()->faulted());
}

TEST_F(PhysicsNumbers, BodyWhoseMotionBreaksDownIsStoppedAndTouchesNothing) {
  auto sensor = makeBox(320, 480, 640, 960, true);  // the whole screen: anything touches it
  auto ball = makeBall(100, 100);
  int began = 0;
  sensor->setCollisionHandler([&](const CollisionEvent& e) {
    if (e.phase == CollisionEvent::Phase::Began) ++began;
  });
  ball->setCollisionHandler([&](const CollisionEvent& e) {
    if (e.phase == CollisionEvent::Phase::Began) ++began;
  });
  frames(3);
  const int beforeFault = began;
  const float x = ball->x, y = ball->y;
  // Behind the engine's back, as a solver gone wrong leaves it.
  ball->body()->raw()->SetLinearVelocity(b2Vec2(kNaN, kInf));
  auto far = makeBox(5000, 5000, 10, 10, true);  // a sensor a NaN body would overlap
  far->setCollisionHandler([&](const CollisionEvent&) { ++began; });
  frames(1);
  EXPECT_TRUE(ball->body()->faulted());
  EXPECT_EQ(began, beforeFault) << "a contact of the broken body was reported";
  EXPECT_TRUE(std::isfinite(ball->x) && std::isfinite(ball->y) && std::isfinite(ball->rotation));
  EXPECT_NEAR(ball->x, x, 30);
  EXPECT_NEAR(ball->y, y, 30);
  frames(10);
  EXPECT_EQ(began, beforeFault);
  EXPECT_NEAR(ball->y, y, 30) << "a stopped body moves on";
  // It can be removed like any other.
  ball->removeBody();
  frames(1);
  // A ball moved by the game to a place that is not a number in the very frame its motion
  // breaks down goes back to its last sound place, never to the bad one.
  auto second = makeBall(200, 100);
  frames(2);
  const int beforeSecondFault = began;
  second->x = kNaN;
  second->body()->raw()->SetAngularVelocity(kInf);
  frames(1);
  ASSERT_TRUE(second->body()->faulted());
  const b2Vec2 p = second->body()->raw()->GetPosition();
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  EXPECT_NEAR(p.x * kUnitsPerMetre, 200, 1);
  EXPECT_EQ(began, beforeSecondFault);
}

TEST_F(PhysicsNumbers, ImpulsesPiledUpByAWedgedBodyAreNotCarriedOn) {
  // A ball at rest on a floor, its contact holding the impulse that a ball wedged between
  // strokes piles up after a few hundred steps (equal and opposite pushes that never move
  // it, on their way to overflowing).
  makeBox(320, 600, 600, 12);
  auto ball = makeBall(320, 600 - 6 - 35);
  frames(30);
  const float restY = ball->y;
  b2Body* b = ball->body()->raw();
  ASSERT_NE(b->GetContactList(), nullptr);
  for (b2ContactEdge* e = b->GetContactList(); e; e = e->next)
    for (int k = 0; k < e->contact->GetManifold()->pointCount; ++k)
      e->contact->GetManifold()->points[k].normalImpulse = 1e30f;
  frames(1);
  float most = 0;
  for (b2ContactEdge* e = b->GetContactList(); e; e = e->next)
    for (int k = 0; k < e->contact->GetManifold()->pointCount; ++k)
      most = std::max(most, std::abs(e->contact->GetManifold()->points[k].normalImpulse));
  EXPECT_LE(most, b->GetMass() * Physics::kMaxCarriedImpulseSpeed / kUnitsPerMetre);
  frames(2);
  EXPECT_NEAR(ball->y, restY, 2) << "the piled-up impulse threw the ball";
  EXPECT_LT(std::hypot(ball->body()->linearVelocity().x, ball->body()->linearVelocity().y), 30);
}

TEST_F(PhysicsNumbers, FixturesAddedAndReplacedKeepTheirIndices) {
  auto ball = makeBall(100, 100);
  auto wall = Group::make(root.get());
  wall->name = "wall";
  FixtureDef f;
  f.shape = BoxShape{50, 10, 300, 300, 0};
  ASSERT_EQ(physics.addBody(*wall, BodyType::Static, {f}), "");
  f.shape = BoxShape{50, 10, 400, 300, 0};
  ASSERT_EQ(wall->body()->addFixture(f), "");
  EXPECT_EQ(wall->body()->fixtureCount(), 2);
  // Fixture 0 moves under the ball; a bad shape is refused and leaves it as it was.
  f.shape = BoxShape{300, 10, 100, 300, 0};
  ASSERT_EQ(wall->body()->replaceFixture(0, f), "");
  f.shape = BoxShape{kNaN, 10, 0, 0, 0};
  EXPECT_NE(wall->body()->replaceFixture(0, f), "");
  EXPECT_NE(wall->body()->addFixture(f), "");
  EXPECT_NE(wall->body()->replaceFixture(7, f), "");
  // Only the fixtures the body has can be replaced, whatever the shape.
  FixtureDef sound;
  sound.shape = BoxShape{50, 10, 500, 100, 0};
  for (int index : {-1, 2}) EXPECT_NE(wall->body()->replaceFixture(index, sound), "") << index;
  EXPECT_EQ(wall->body()->fixtureCount(), 2);
  std::vector<int> hit;
  wall->setCollisionHandler([&](const CollisionEvent& e) {
    if (e.phase == CollisionEvent::Phase::Began) hit.push_back(e.selfFixture);
  });
  frames(30);
  ASSERT_EQ(hit.size(), 1u);
  EXPECT_EQ(hit[0], 0);
  EXPECT_LT(ball->y, 300);
}

}  // namespace
}  // namespace engine
