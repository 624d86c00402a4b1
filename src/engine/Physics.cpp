// Rigid-body physics over Box2D 2.4: one world for the whole game.
//
// Box2D works in metres with the content area's own axes (x right, y down), so a positive
// Box2D angle turns clockwise on screen and Box2D's counter-clockwise polygons look
// clockwise on screen.
#include "engine/Physics.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_map>

#include <box2d/box2d.h>

#include "engine/System.h"

namespace engine {

namespace {

constexpr float kDegPerRad = 180.f / std::numbers::pi_v<float>;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kStep = 1.f / 60.f;  // seconds; two per frame
/// The share of Box2D's largest move per step that a body may be expected to make before
/// the step is cut into parts, and the most parts one step is cut into.
constexpr float kStepReach = 0.9f;
constexpr int kMaxStepParts = 16;
/// The smallest segment box half-length, content units: shorter strokes still make a box
/// Box2D accepts (its edges stay well above b2_linearSlop).
constexpr float kMinSegmentHalfLength = 0.5f;
/// Smallest polygon area Box2D is given, square metres (its mass code needs area > epsilon).
constexpr float kMinPolygonArea = b2_linearSlop * b2_linearSlop;

float toMetres(float units) { return units / kUnitsPerMetre; }
float toUnits(float metres) { return metres * kUnitsPerMetre; }

b2BodyType toB2(BodyType t) {
  switch (t) {
    case BodyType::Static: return b2_staticBody;
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Dynamic: return b2_dynamicBody;
  }
  return b2_staticBody;
}

BodyType fromB2(b2BodyType t) {
  switch (t) {
    case b2_staticBody: return BodyType::Static;
    case b2_kinematicBody: return BodyType::Kinematic;
    case b2_dynamicBody: return BodyType::Dynamic;
  }
  return BodyType::Static;
}

// Twice the signed area in the given axes (positive = counter-clockwise for Box2D).
double signedArea2(const std::vector<Vec2>& v) {
  double a = 0;
  for (size_t i = 0, n = v.size(); i < n; ++i) {
    const Vec2& p = v[i];
    const Vec2& q = v[(i + 1) % n];
    a += double(p.x) * q.y - double(q.x) * p.y;
  }
  return a;
}

bool finite(float a, float b, float c = 0) { return std::isfinite(a) && std::isfinite(b) && std::isfinite(c); }

std::string number(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

}  // namespace

bool cornerInLine(Vec2 a, Vec2 b, Vec2 c) {
  // The sine of the smallest turn a corner may make: a shallower corner is as good as
  // straight to Box2D's hull, which may drop it and change the fixture's shape.
  constexpr double kLeastTurn = 1e-5;
  const double ex = double(b.x) - a.x, ey = double(b.y) - a.y;
  const double fx = double(c.x) - b.x, fy = double(c.y) - b.y;
  return std::abs(ex * fy - ey * fx) <= kLeastTurn * std::hypot(ex, ey) * std::hypot(fx, fy);
}

std::string validatePolygon(const std::vector<Vec2>& vertices) {
  const size_t n = vertices.size();
  if (n < 3) return "a polygon needs at least 3 vertices, got " + std::to_string(n);
  if (n > b2_maxPolygonVertices)
    return "a polygon has at most " + std::to_string(b2_maxPolygonVertices) + " vertices, got " +
           std::to_string(n);
  for (const Vec2& p : vertices)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return "a vertex is not a finite number";
  const double minEdge = toUnits(b2_linearSlop);
  for (size_t i = 0; i < n; ++i) {
    const Vec2& p = vertices[i];
    const Vec2& q = vertices[(i + 1) % n];
    double len = std::hypot(double(q.x) - p.x, double(q.y) - p.y);
    if (len <= minEdge)
      return "edge " + std::to_string(i + 1) + " is too short (" + number(float(len)) +
             " units; at least " + number(float(minEdge)) + ")";
  }
  const double area2 = signedArea2(vertices);
  const double areaMetres = std::abs(area2) / 2 / (kUnitsPerMetre * kUnitsPerMetre);
  if (areaMetres <= kMinPolygonArea)
    return "the polygon's area is too small (" + number(float(std::abs(area2) / 2)) + " square units)";
  // Convex: every corner turns the same way as the whole outline, and clearly so (a corner
  // in line with its neighbours is refused too), and the outline goes round once only.
  const double sign = area2 > 0 ? 1 : -1;
  double turning = 0;
  for (size_t i = 0; i < n; ++i) {
    const Vec2& a = vertices[(i + n - 1) % n];
    const Vec2& b = vertices[i];
    const Vec2& c = vertices[(i + 1) % n];
    double ex = double(b.x) - a.x, ey = double(b.y) - a.y;
    double fx = double(c.x) - b.x, fy = double(c.y) - b.y;
    double cross = (ex * fy - ey * fx) * sign;
    double dot = ex * fx + ey * fy;
    if (cornerInLine(a, b, c)) return "vertex " + std::to_string(i + 1) + " is in line with its neighbours";
    if (cross < 0) return "the polygon is not convex (at vertex " + std::to_string(i + 1) + ")";
    turning += std::atan2(cross, dot);
  }
  if (std::abs(turning - 2 * std::numbers::pi) > 1e-3)
    return "the polygon's outline crosses itself";
  return {};
}

FixtureDef rectangleOf(const DisplayObject& object, FixtureDef base) {
  const float w = object.width() * std::abs(object.xScale);
  const float h = object.height() * std::abs(object.yScale);
  // The body's origin is the object's anchor point; the rectangle is centred on the picture.
  base.shape = BoxShape{w, h, (0.5f - object.anchorX) * w, (0.5f - object.anchorY) * h, 0};
  return base;
}

FixtureDef segmentBox(Vec2 a, Vec2 b, float width, FixtureDef base) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float len = std::hypot(dx, dy);
  const float angle = len > 0 ? std::atan2(dy, dx) * kDegPerRad : 0.f;
  const float w = std::max(len, 2 * kMinSegmentHalfLength);
  const float h = std::max(width, 2 * kMinSegmentHalfLength);
  base.shape = BoxShape{w, h, (a.x + b.x) / 2, (a.y + b.y) / 2, angle};
  return base;
}

// ---------------------------------------------------------------------------------------

struct QueuedContact {
  CollisionEvent::Phase phase;
  uint64_t serialA, serialB;
  int fixtureA, fixtureB;
};

struct Physics::Impl : public b2ContactListener {
  b2World world{b2Vec2(0, 0)};
  std::unordered_map<uint64_t, Body*> live;  // every body of this world, by serial
  std::vector<Body*> bodies;                 // the same bodies, for the syncs
  std::vector<Body*> moving;                 // the kinematic and dynamic ones among them
  uint64_t nextSerial = 1;
  std::vector<QueuedContact> queue;
  bool stepping = false;

  static Body* bodyOf(b2Fixture* f) {
    return reinterpret_cast<Body*>(f->GetBody()->GetUserData().pointer);
  }
  static int indexOf(b2Fixture* f) { return static_cast<int>(f->GetUserData().pointer); }

  void queueContact(b2Contact* c, CollisionEvent::Phase phase) {
    // Contacts Box2D ends outside a step (a body destroyed or retyped) are not reported.
    if (!stepping) return;
    b2Fixture* fa = c->GetFixtureA();
    b2Fixture* fb = c->GetFixtureB();
    if (fa->GetBody()->GetType() != b2_dynamicBody && fb->GetBody()->GetType() != b2_dynamicBody)
      return;
    Body* a = bodyOf(fa);
    Body* b = bodyOf(fb);
    if (!a || !b) return;
    queue.push_back({phase, a->serial_, b->serial_, indexOf(fa), indexOf(fb)});
  }
  void BeginContact(b2Contact* c) override { queueContact(c, CollisionEvent::Phase::Began); }
  void EndContact(b2Contact* c) override { queueContact(c, CollisionEvent::Phase::Ended); }

  void add(Body* b) {
    live[b->serial_] = b;
    b->index_ = bodies.size();
    bodies.push_back(b);
    if (b->body_->GetType() != b2_staticBody) moving.push_back(b);
  }
  void remove(Body* b) {
    live.erase(b->serial_);
    if (b->index_ < bodies.size() && bodies[b->index_] == b) {
      bodies[b->index_] = bodies.back();
      bodies[b->index_]->index_ = b->index_;
      bodies.pop_back();
    }
    std::erase(moving, b);
  }
  void retyped(Body* b) {
    std::erase(moving, b);
    if (b->body_->GetType() != b2_staticBody) moving.push_back(b);
  }

  Body* find(uint64_t serial) const {
    auto it = live.find(serial);
    return it == live.end() ? nullptr : it->second;
  }

  // Deliver one event to one side, if that side still exists and has a handler.
  void deliver(uint64_t selfSerial, uint64_t otherSerial, const QueuedContact& q, int selfFix,
               int otherFix) {
    Body* self = find(selfSerial);
    Body* other = find(otherSerial);
    if (!self || !other || !self->owner_ || !other->owner_) return;
    if (self->owner_->destroyed() || other->owner_->destroyed()) return;
    CollisionHandler handler = self->owner_->collisionHandler();  // a copy: it may replace itself
    if (!handler) return;
    // Keep both objects alive while the handler runs, even if it removes them.
    auto keepSelf = self->owner_->weak_from_this().lock();
    auto keepOther = other->owner_->weak_from_this().lock();
    CollisionEvent e{q.phase, self->owner_, other->owner_, selfFix, otherFix};
    handler(e);
  }

  void dispatch() {
    std::vector<QueuedContact> events;
    events.swap(queue);
    for (const QueuedContact& q : events) {
      deliver(q.serialA, q.serialB, q, q.fixtureA, q.fixtureB);
      deliver(q.serialB, q.serialA, q, q.fixtureB, q.fixtureA);
    }
  }

  // Bodies follow the objects the game moved or turned since the last sync.
  // An object put at a place that is not a finite number leaves its body where it was.
  static void syncIn(const std::vector<Body*>& list) {
    for (Body* body : list) {
      DisplayObject* o = body->owner_;
      if (!o || !body->body_) continue;
      if (o->x == body->lastX_ && o->y == body->lastY_ && o->rotation == body->lastRotation_) continue;
      if (!finite(o->x, o->y, o->rotation)) {
        if (!body->badMoveWarned_)
          logWarning("physics: \"" + o->name + "\" was moved to a place that is not a number; its body stays");
        body->badMoveWarned_ = true;
        continue;
      }
      body->badMoveWarned_ = false;
      body->body_->SetTransform(b2Vec2(toMetres(o->x), toMetres(o->y)), o->rotation / kDegPerRad);
      if (body->body_->GetType() != b2_staticBody) body->body_->SetAwake(true);
      body->lastX_ = o->x;
      body->lastY_ = o->y;
      body->lastRotation_ = o->rotation;
    }
  }

  // How many equal parts one step of h seconds is cut into. Box2D cuts any speed that would
  // carry a body further than b2_maxTranslation in one step (3600 units/s at 30 units per
  // metre and 1/60 s), and a bounce above 1 can throw the ball faster than that. A step in
  // which a dynamic body could go that far, even after bouncing off the most springy body
  // it may meet in this step (those its contact list holds), runs as shorter steps of the
  // same total time, so the speed is kept in full. Slower steps are left exactly as they are.
  int partsOfStep(float h) const {
    const float g = world.GetGravity().Length();
    float farthest = 0;  // metres in one step, at worst
    for (Body* body : moving) {
      b2Body* b = body->body_;
      if (!b || b->GetType() != b2_dynamicBody || !b->IsAwake()) continue;
      float bounce = 1;
      for (b2ContactEdge* e = b->GetContactList(); e; e = e->next)
        bounce = std::max(bounce, e->contact->GetRestitution());
      farthest = std::max(farthest, bounce * (b->GetLinearVelocity().Length() + g * h) * h);
    }
    const float allowed = kStepReach * b2_maxTranslation;
    if (!(farthest > allowed)) return 1;
    return static_cast<int>(std::min<float>(std::ceil(farthest / allowed), kMaxStepParts));
  }

  // A body that came out of the step with a position, angle or speed that is not a finite
  // number is put back where its object last was, stopped and taken out of the world; what
  // it touched in this step is not reported.
  void catchFaults() {
    for (Body* body : moving) {
      b2Body* b = body->body_;
      if (!b || body->faulted_ || !b->IsEnabled()) continue;
      const b2Vec2 p = b->GetPosition(), v = b->GetLinearVelocity();
      if (finite(p.x, p.y, b->GetAngle()) && finite(v.x, v.y, b->GetAngularVelocity())) continue;
      body->faulted_ = true;
      DisplayObject* o = body->owner_;
      logWarning("physics: the body of \"" + std::string(o ? o->name : "?") +
                 "\" came out of a step with numbers that are not finite; it is stopped");
      b->SetLinearVelocity(b2Vec2(0, 0));
      b->SetAngularVelocity(0);
      // The last place the game or a step gave it, which is always a finite one.
      b->SetTransform(b2Vec2(toMetres(body->lastX_), toMetres(body->lastY_)), body->lastRotation_ / kDegPerRad);
      b->SetEnabled(false);
      const uint64_t serial = body->serial_;
      std::erase_if(queue, [serial](const QueuedContact& q) { return q.serialA == serial || q.serialB == serial; });
    }
  }

  // Warm starting carries each contact's impulse into the next step. A body wedged between
  // solid shapes with friction can take ever larger equal and opposite impulses that never
  // move it, growing step after step until they overflow. Past any impulse a real contact
  // needs, the body's contacts start the next step from nothing.
  void boundCarriedImpulses() {
    for (Body* body : moving) {
      b2Body* b = body->body_;
      if (!b || b->GetType() != b2_dynamicBody || !b->IsEnabled()) continue;
      const float cap = b->GetMass() * toMetres(Physics::kMaxCarriedImpulseSpeed);
      bool over = false;
      for (b2ContactEdge* e = b->GetContactList(); e && !over; e = e->next) {
        const b2Manifold* m = e->contact->GetManifold();
        for (int k = 0; k < m->pointCount; ++k)
          if (!(std::abs(m->points[k].normalImpulse) <= cap && std::abs(m->points[k].tangentImpulse) <= cap))
            over = true;
      }
      if (!over) continue;
      for (b2ContactEdge* e = b->GetContactList(); e; e = e->next) {
        b2Manifold* m = e->contact->GetManifold();
        for (int k = 0; k < m->pointCount; ++k) {
          m->points[k].normalImpulse = 0;
          m->points[k].tangentImpulse = 0;
        }
      }
    }
  }

  // Objects follow their moving bodies.
  void syncOut() {
    for (Body* body : moving) {
      DisplayObject* o = body->owner_;
      b2Body* b = body->body_;
      if (!o || !b || b->GetType() == b2_staticBody || !b->IsAwake() || body->faulted_) continue;
      // A kinematic body without velocity only goes where its object puts it: the object
      // keeps its own exact position and angle (no round trip through radians).
      if (b->GetType() == b2_kinematicBody && b->GetLinearVelocity() == b2Vec2_zero &&
          b->GetAngularVelocity() == 0)
        continue;
      const b2Vec2 p = b->GetPosition();
      o->x = toUnits(p.x);
      o->y = toUnits(p.y);
      o->rotation = b->GetAngle() * kDegPerRad;
      body->lastX_ = o->x;
      body->lastY_ = o->y;
      body->lastRotation_ = o->rotation;
    }
  }
};

Physics::Physics() : impl_(std::make_unique<Impl>()) {
  impl_->world.SetContactListener(impl_.get());
  impl_->world.SetGravity(b2Vec2(0, 0));
}

Physics::~Physics() {
  // Bodies still held by display objects outlive the world: cut them loose.
  for (Body* body : impl_->bodies) {
    body->body_ = nullptr;
    body->fixtures_.clear();
    body->physics_ = nullptr;
  }
  impl_->live.clear();
  impl_->bodies.clear();
  impl_->moving.clear();
  impl_->world.SetContactListener(nullptr);
}

void Physics::start() { running_ = true; }
void Physics::pause() { running_ = false; }

void Physics::setGravity(float gx, float gy) { impl_->world.SetGravity(b2Vec2(gx, gy)); }
Vec2 Physics::gravity() const {
  b2Vec2 g = impl_->world.GetGravity();
  return {g.x, g.y};
}
void Physics::setContinuous(bool on) { impl_->world.SetContinuousPhysics(on); }
b2World& Physics::world() { return impl_->world; }
size_t Physics::bodyCount() const { return static_cast<size_t>(impl_->world.GetBodyCount()); }

namespace {

// Room for the Box2D shape of one fixture.
struct ShapeHolder {
  b2CircleShape circle;
  b2PolygonShape polygon;
  b2Shape* shape = nullptr;
};

// Checks one fixture and builds its Box2D shape; an error text when it cannot.
std::string makeShape(const Shape& shape, ShapeHolder& h) {
  b2CircleShape& circle = h.circle;
  b2PolygonShape& polygon = h.polygon;
  b2Shape*& out = h.shape;
  if (auto* c = std::get_if<CircleShape>(&shape)) {
    if (!(c->radius > toUnits(b2_linearSlop)) || !std::isfinite(c->radius))
      return "a circle's radius must be above " + number(toUnits(b2_linearSlop)) + " units, got " +
             number(c->radius);
    if (!std::isfinite(c->cx) || !std::isfinite(c->cy)) return "a circle's centre is not finite";
    circle.m_radius = toMetres(c->radius);
    circle.m_p.Set(toMetres(c->cx), toMetres(c->cy));
    out = &circle;
    return {};
  }
  if (auto* b = std::get_if<BoxShape>(&shape)) {
    const float minSide = 2 * toUnits(b2_linearSlop);
    if (!(b->w > minSide && b->h > minSide) || !std::isfinite(b->w) || !std::isfinite(b->h))
      return "a box must be wider and taller than " + number(minSide) + " units, got " +
             number(b->w) + " x " + number(b->h);
    if (!std::isfinite(b->cx) || !std::isfinite(b->cy) || !std::isfinite(b->angle))
      return "a box's centre or angle is not finite";
    polygon.SetAsBox(toMetres(b->w / 2), toMetres(b->h / 2), b2Vec2(toMetres(b->cx), toMetres(b->cy)),
                     b->angle / kDegPerRad);
    out = &polygon;
    return {};
  }
  const auto& p = std::get<PolygonShape>(shape);
  if (std::string err = validatePolygon(p.vertices); !err.empty()) return err;
  std::vector<Vec2> v = p.vertices;
  if (signedArea2(v) < 0) std::reverse(v.begin(), v.end());  // Box2D wants its own winding
  b2Vec2 pts[b2_maxPolygonVertices];
  for (size_t i = 0; i < v.size(); ++i) pts[i].Set(toMetres(v[i].x), toMetres(v[i].y));
  polygon.Set(pts, static_cast<int32>(v.size()));
  out = &polygon;
  return {};
}

// Makes a fixture already checked by makeShape, with its index in collision events.
b2Fixture* createFixture(b2Body* b, const FixtureDef& f, size_t index) {
  ShapeHolder h;
  makeShape(f.shape, h);
  b2FixtureDef fd;
  fd.shape = h.shape;
  fd.density = std::max(0.f, std::isfinite(f.density) ? f.density : 0.f);
  fd.friction = std::max(0.f, std::isfinite(f.friction) ? f.friction : 0.f);
  fd.restitution = std::max(0.f, std::isfinite(f.bounce) ? f.bounce : 0.f);
  fd.restitutionThreshold = toMetres(Physics::kBounceThreshold);
  fd.isSensor = f.isSensor;
  fd.filter.categoryBits = f.filter.categoryBits;
  fd.filter.maskBits = f.filter.maskBits;
  fd.filter.groupIndex = f.filter.groupIndex;
  fd.userData.pointer = index;
  return b->CreateFixture(&fd);
}

}  // namespace

std::string Physics::addBody(DisplayObject& object, BodyType type,
                             const std::vector<FixtureDef>& fixtures) {
  auto refuse = [&](const std::string& why) {
    std::string msg = "physics: body of \"" + object.name + "\" refused: " + why;
    logError(msg);
    return msg;
  };
  if (object.destroyed()) return refuse("the object is destroyed");
  if (impl_->world.IsLocked()) return refuse("bodies cannot be made during a physics step");
  if (!finite(object.x, object.y, object.rotation))
    return refuse("its place or rotation is not a finite number");
  // Check every shape before anything reaches Box2D.
  for (size_t i = 0; i < fixtures.size(); ++i) {
    ShapeHolder h;
    if (std::string err = makeShape(fixtures[i].shape, h); !err.empty())
      return refuse("fixture " + std::to_string(i + 1) + ": " + err);
  }

  object.body_.reset();  // a new body replaces the old one

  b2BodyDef def;
  def.type = toB2(type);
  def.position.Set(toMetres(object.x), toMetres(object.y));
  def.angle = object.rotation / kDegPerRad;
  b2Body* b = impl_->world.CreateBody(&def);

  std::unique_ptr<Body> body(new Body());
  body->body_ = b;
  body->owner_ = &object;
  body->physics_ = this;
  body->serial_ = impl_->nextSerial++;
  body->lastX_ = object.x;
  body->lastY_ = object.y;
  body->lastRotation_ = object.rotation;
  b->GetUserData().pointer = reinterpret_cast<uintptr_t>(body.get());

  for (size_t i = 0; i < fixtures.size(); ++i) body->fixtures_.push_back(createFixture(b, fixtures[i], i));
  impl_->add(body.get());
  object.body_ = std::move(body);
  return {};
}

void Physics::frame() {
  if (!running_) return;
  // Every body follows its object once per frame; between the two steps only the moving
  // ones are looked at again (the game moves no static body inside a contact handler).
  Impl::syncIn(impl_->bodies);
  for (int i = 0; i < 2; ++i) {
    const int parts = impl_->partsOfStep(kStep);
    for (int k = 0; k < parts; ++k) {
      if (i > 0 || k > 0) Impl::syncIn(impl_->moving);
      impl_->stepping = true;
      impl_->world.Step(kStep / parts, kVelocityIterations, kPositionIterations);
      impl_->stepping = false;
      impl_->catchFaults();
      impl_->boundCarriedImpulses();
      impl_->syncOut();
      impl_->dispatch();
    }
  }
}

// ---------------------------------------------------------------------------------------

Body::~Body() {
  if (physics_) {
    physics_->impl_->remove(this);
    if (body_) physics_->impl_->world.DestroyBody(body_);
  }
}

BodyType Body::type() const { return body_ ? fromB2(body_->GetType()) : BodyType::Static; }

void Body::setType(BodyType type) {
  if (!body_ || body_->GetWorld()->IsLocked()) return;
  body_->SetType(toB2(type));
  body_->SetAwake(true);
  if (physics_) physics_->impl_->retyped(this);
}

void Body::setLinearVelocity(float vx, float vy) {
  if (!body_) return;
  if (!finite(vx, vy)) {
    logWarning("physics: a speed that is not a finite number is ignored");
    return;
  }
  body_->SetLinearVelocity(b2Vec2(toMetres(vx), toMetres(vy)));
}
Vec2 Body::linearVelocity() const {
  if (!body_) return {};
  b2Vec2 v = body_->GetLinearVelocity();
  return {toUnits(v.x), toUnits(v.y)};
}
void Body::setAngularVelocity(float degPerSecond) {
  if (!body_) return;
  if (!std::isfinite(degPerSecond)) {
    logWarning("physics: a turning speed that is not a finite number is ignored");
    return;
  }
  body_->SetAngularVelocity(degPerSecond / kDegPerRad);
}
float Body::angularVelocity() const { return body_ ? body_->GetAngularVelocity() * kDegPerRad : 0.f; }

void Body::setSensor(bool sensor) {
  if (!body_) return;
  bool changed = false;
  for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
    if (f->IsSensor() != sensor) changed = true;
    f->SetSensor(sensor);
  }
  if (!changed) return;
  // Whatever rests on it must notice: a sleeping ball would otherwise hang in the air.
  if (body_->GetType() != b2_staticBody) body_->SetAwake(true);
  for (b2ContactEdge* e = body_->GetContactList(); e; e = e->next) e->other->SetAwake(true);
}

bool Body::isSensor() const {
  if (!body_) return false;
  for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext())
    if (!f->IsSensor()) return false;
  return body_->GetFixtureList() != nullptr;
}

void Body::setBullet(bool bullet) {
  if (body_) body_->SetBullet(bullet);
}
void Body::setAwake(bool awake) {
  if (body_) body_->SetAwake(awake);
}
bool Body::isAwake() const { return body_ && body_->IsAwake(); }
void Body::setGravityScale(float scale) {
  if (body_ && std::isfinite(scale)) body_->SetGravityScale(scale);
}
void Body::setFixedRotation(bool fixed) {
  if (body_) body_->SetFixedRotation(fixed);
}
std::string Body::addFixture(const FixtureDef& fixture) {
  if (!body_) return "physics: the body is gone";
  if (body_->GetWorld()->IsLocked()) return "physics: fixtures cannot be made during a physics step";
  ShapeHolder h;
  if (std::string err = makeShape(fixture.shape, h); !err.empty()) {
    logError("physics: fixture refused: " + err);
    return "physics: fixture refused: " + err;
  }
  fixtures_.push_back(createFixture(body_, fixture, fixtures_.size()));
  return {};
}

std::string Body::replaceFixture(int index, const FixtureDef& fixture) {
  if (!body_) return "physics: the body is gone";
  if (body_->GetWorld()->IsLocked()) return "physics: fixtures cannot be changed during a physics step";
  if (index < 0 || static_cast<size_t>(index) >= fixtures_.size())
    return "physics: the body has no fixture " + std::to_string(index);
  ShapeHolder h;
  if (std::string err = makeShape(fixture.shape, h); !err.empty()) {
    logError("physics: fixture refused: " + err);
    return "physics: fixture refused: " + err;
  }
  body_->DestroyFixture(fixtures_[index]);
  fixtures_[index] = createFixture(body_, fixture, static_cast<size_t>(index));
  return {};
}

int Body::fixtureCount() const { return body_ ? static_cast<int>(fixtures_.size()) : 0; }

}  // namespace engine
