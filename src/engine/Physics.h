// Rigid-body physics over Box2D 2.4: one world for the whole game.
//
// Units: positions in content units (30 per metre inside Box2D), gravity in metres per
// second squared (15 = 450 content units/s^2), linear velocity in content units per
// second, angular velocity in degrees per second (clockwise positive, as on screen).
// Bodies belong to display objects: moving or turning the object moves the body (picked
// up before the next step); destroying the object destroys the body. Bounce combines as
// the larger of the two fixtures' values. Contacts are reported only where a dynamic body
// takes part, after each step, in the order they happened.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/Display.h"

class b2World;
class b2Body;
class b2Fixture;

namespace engine {

class Physics;

enum class BodyType { Static, Kinematic, Dynamic };

struct CircleShape {
  float radius = 0;     ///< content units
  float cx = 0, cy = 0; ///< centre about the body's origin
};
/// A convex polygon of 3 to 8 vertices about the body's origin, content units; either
/// winding is accepted (the engine orders it for Box2D).
struct PolygonShape {
  std::vector<Vec2> vertices;
};
/// A w x h box centred at (cx, cy) about the body's origin, turned by `angle` degrees.
struct BoxShape {
  float w = 0, h = 0, cx = 0, cy = 0, angle = 0;
};
using Shape = std::variant<CircleShape, PolygonShape, BoxShape>;

struct Filter {
  uint16_t categoryBits = 1;
  uint16_t maskBits = 0xFFFF;
  int16_t groupIndex = 0;
};

struct FixtureDef {
  Shape shape;
  float density = 1;     ///< as given by the game (Box2D density in kg/m^2 scaled alike)
  float friction = 0.3f;
  float bounce = 0;      ///< restitution; values up to 4 take full effect
  Filter filter;
  bool isSensor = false;
};

/// The shape of a picture's whole rectangle (w x h about its centre).
FixtureDef rectangleOf(const DisplayObject& object, FixtureDef base = {});
/// A segment from a to b (content units about the body's origin) as a box as wide as the
/// line. A segment too short for Box2D still gets a small valid box.
FixtureDef segmentBox(Vec2 a, Vec2 b, float width, FixtureDef base = {});

/// Checks a polygon for Box2D: 3 to 8 vertices, convex, no degenerate edge, non-zero area.
/// Returns an empty string when it is fine, else what is wrong.
std::string validatePolygon(const std::vector<Vec2>& vertices);
/// True when the corner at b, between a and c, turns too little for a polygon fixture (its
/// two edges nearly in one line, either way): validatePolygon refuses such a corner, so a tool
/// that cuts outlines into fixtures treats it as straight.
bool cornerInLine(Vec2 a, Vec2 b, Vec2 c);

struct CollisionEvent {
  enum class Phase { Began, Ended } phase = Phase::Began;
  DisplayObject* self = nullptr;
  DisplayObject* other = nullptr;
  int selfFixture = 0;   ///< index of the fixture in its body's list, from 0
  int otherFixture = 0;
};

class Body {
 public:
  ~Body();
  BodyType type() const;
  void setType(BodyType type);

  void setLinearVelocity(float vx, float vy);  ///< content units per second
  Vec2 linearVelocity() const;
  void setAngularVelocity(float degPerSecond);
  float angularVelocity() const;
  /// Every fixture sensor or solid at once; wakes the bodies that touch it.
  void setSensor(bool sensor);
  bool isSensor() const;
  void setBullet(bool bullet);
  void setAwake(bool awake);
  bool isAwake() const;
  void setGravityScale(float scale);
  void setFixedRotation(bool fixed);
  /// How many fixtures the body has (their indices in collision events count from 0).
  /// Counting, adding and replacing a fixture cost the same however many the body has.
  int fixtureCount() const;
  /// Adds one fixture (validated as in Physics::addBody); it takes the next index.
  /// Returns the error text, empty on success. Not during a physics step.
  std::string addFixture(const FixtureDef& fixture);
  /// Puts a new fixture in the place (and index) of fixture `index`. Returns the error
  /// text, empty on success; on an error the old fixture stays. Not during a physics step.
  std::string replaceFixture(int index, const FixtureDef& fixture);
  /// True once the body's position, angle or velocity stopped being finite numbers in a
  /// step. Such a body is taken out of the simulation at once (it touches nothing and
  /// reports no contact from that step on) and its object stays where it last was sound.
  bool faulted() const { return faulted_; }

  b2Body* raw() const { return body_; }
  DisplayObject* owner() const { return owner_; }

 private:
  friend class Physics;
  friend class DisplayObject;
  Body() = default;
  b2Body* body_ = nullptr;
  std::vector<b2Fixture*> fixtures_;  // by index in collision events
  DisplayObject* owner_ = nullptr;
  Physics* physics_ = nullptr;  // the world it lives in; null once that is gone
  uint64_t serial_ = 0;         // unique per body, so queued contacts never meet a reused address
  size_t index_ = 0;            // place in the world's list of bodies
  float lastX_ = 0, lastY_ = 0, lastRotation_ = 0;  // for noticing moves by the game
  bool faulted_ = false;
  bool badMoveWarned_ = false;  // the object stands at a place that is not a number
};

class Physics {
 public:
  Physics();
  ~Physics();

  void start();   ///< steps run from now on
  void pause();   ///< no steps until start
  bool running() const { return running_; }
  void setGravity(float gx, float gy);  ///< metres per second squared
  Vec2 gravity() const;
  void setContinuous(bool on);          ///< continuous collision for bullets

  /// Give an object a body. Every polygon is validated first; a bad one refuses the whole
  /// body and the error comes back (nothing reaches Box2D). The body starts where the
  /// object stands; an object whose place or rotation is not a finite number gets no body.
  /// Returns the error text, empty on success.
  std::string addBody(DisplayObject& object, BodyType type, const std::vector<FixtureDef>& fixtures);

  /// Internal: one frame's physics (two steps of 1/60 s, 8 velocity and 3 position
  /// iterations each), contacts dispatched after each step, then display objects synced.
  /// A step in which a body could move further than Box2D lets it in one step (about 3200
  /// units/s, counting a bounce off what it is about to meet) runs as up to 16 equal shorter
  /// steps, so that fast balls keep their speed.
  /// A body moved or set going with numbers that are not finite keeps its old place or
  /// speed (with a warning); one that comes out of a step with such numbers is faulted.
  void frame();
  b2World& world();
  size_t bodyCount() const;

  /// Approach speed along the contact normal (content units per second) below which a
  /// contact does not bounce. Low enough that any real drop on a pad bounces; above what
  /// one step of gravity gives a resting ball, so resting stays resting.
  static constexpr float kBounceThreshold = 15.f;
  /// The largest contact impulse a body carries from one step into the next, as a change of
  /// its speed (content units per second). A body wedged between solid shapes with friction
  /// can otherwise pile up impulses step after step until they overflow; a contact over this
  /// starts its next step afresh. Far above any real contact: a body at the most the cut
  /// steps let it move (16 x 3600 units/s) bouncing off a bounce-4 pad needs 5 x that.
  static constexpr float kMaxCarriedImpulseSpeed = 1e6f;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  bool running_ = false;
  friend class Body;
};

/// Content units per metre.
constexpr float kUnitsPerMetre = 30.f;

}  // namespace engine
