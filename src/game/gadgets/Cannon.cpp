#include "game/gadgets/Cannon.h"

#include <cmath>
#include <numbers>

#include "engine/Runtime.h"
#include "game/Sounds.h"
#include "game/play/TweenSteps.h"

namespace game {

using engine::TouchPhase;

void Cannon::build(GadgetContext& scene, engine::Group& topGrp) {
  // Made after the ball (and any other gadget): the last object of topGrp, drawn over the
  // ball it holds.
  canhao_ = engine::Image::make(&topGrp, "images/niveis/canhao.png", kWidth, kHeight);
  canhao_->name = "canhao";
  canhao_->x = p_.cannonX;
  canhao_->y = p_.cannonY;
  if (p_.cannonStartRotation != 0) canhao_->rotation = p_.cannonStartRotation;
  // A kinematic sensor of the picture's rectangle: it turns with the picture and never
  // pushes the ball. A refusal is logged by the physics.
  engine::FixtureDef sensor;
  sensor.isSensor = true;
  engine::rt().physics().addBody(*canhao_, engine::BodyType::Kinematic, {engine::rectangleOf(*canhao_, sensor)});

  // The press: the level buttons' scale look; it answers only while loaded, and never
  // consumes the touch, which goes on to the draw area beneath.
  TouchButtonStyle style;
  style.look = TouchButtonStyle::Look::Scale;
  style.consumes = false;
  style.accepts = [this] { return cannonLoaded_; };
  GadgetContext* ctx = &scene;
  press_ = makeTouchButton(canhao_, std::move(style), [this, ctx] { fire(*ctx); });
  press_->detach();  // nothing answers until the level shows
}

void Cannon::show(GadgetContext& scene) {
  GadgetContext* ctx = &scene;
  canhao_->setCollisionHandler([this, ctx](const engine::CollisionEvent& e) { onCannonCollision(*ctx, e); });
  press_->attach();
}

void Cannon::hide(GadgetContext&) {
  canhao_->clearCollisionHandler();
  press_->detach();  // a press still held is given up: normal size, focus released
}

void Cannon::onFrame(GadgetContext& scene) {
  // A ball that has lost its body (swallowed by the black hole during the pull-in) leaves
  // the cannon empty: there is nothing to fire, and the pull-in would pull against the
  // swallow.
  if (!scene.ball().body() && (cannonLoaded_ || pulling() || pressed())) emptyCannon();
  sweepCannon();
}

void Cannon::sweepCannon() {
  // The test comes before the turn and is strict; the turn is never clamped, so the last
  // turn may pass a bound by less than a step. Reaching a bound only flips the phase: the
  // cannon rests one frame at each end.
  const bool clockwiseFirst = p_.cannonFirstSweep == Sweep::Clockwise;
  const bool turningUp = (cannonSweepPhase_ == 0) == clockwiseFirst;
  auto& r = canhao_->rotation;  // the cannon's own rotation, turned in place
  if (turningUp) {
    if (r < p_.cannonMaxAngle)
      r += p_.cannonSweepStep;
    else
      cannonSweepPhase_ = 1 - cannonSweepPhase_;
  } else {
    if (r > p_.cannonMinAngle)
      r -= p_.cannonSweepStep;
    else
      cannonSweepPhase_ = 1 - cannonSweepPhase_;
  }
}

bool Cannon::inBox(float x, float y) const {
  return x >= p_.cannonX - kWidth / 2 && x <= p_.cannonX + kWidth / 2 &&
         y >= p_.cannonY - kHeight / 2 && y <= p_.cannonY + kHeight / 2;
}

bool Cannon::pulling() const { return engine::rt().tweens().running(bolaToCanhao_); }

void Cannon::cancelPullIn() { engine::rt().tweens().cancel(bolaToCanhao_); }

void Cannon::onCannonCollision(GadgetContext& scene, const engine::CollisionEvent& e) {
  if (e.phase != engine::CollisionEvent::Phase::Began) return;
  engine::Image& ball = scene.ball();
  engine::Body* body = ball.body();
  if (!body) return;  // only the ball's body can touch the cannon
  body->setAngularVelocity(0);
  scene.setGravity(false);
  body->setLinearVelocity(0, 0);
  scene.trace("cannonCatch", {{"x", ball.x}, {"y", ball.y}, {"rotation", canhao_->rotation}});
  cancelPullIn();
  auto ballPtr = ball.shared_from_this();
  GadgetContext* ctx = &scene;
  bolaToCanhao_ = engine::rt().tweens().to(
      ballPtr, To().x(p_.cannonX).y(p_.cannonY),
      over(kPullInMs, engine::Easing::Linear, [this, ctx] { canhaoReady(*ctx); }));
}

void Cannon::canhaoReady(GadgetContext& scene) {
  bolaToCanhao_ = {};
  if (!scene.ball().body()) return;  // nothing left to fire
  cannonLoaded_ = true;
  scene.trace("cannonLoaded", nlohmann::json::object());
}

void Cannon::fire(GadgetContext& scene) {
  // The press has already been given up and the cannon is back to its size.
  engine::Body* body = scene.ball().body();
  cannonLoaded_ = false;
  if (!body) return;  // a ball without a body cannot be fired: the press only ends
  scene.playEffect(sounds.cnhsound);
  if (p_.cannonFireClick) scene.playEffect(sounds.buttonsound);
  const float r = canhao_->rotation;
  const double rad = r * std::numbers::pi / 180.0;
  vx_ = static_cast<float>(p_.cannonSpeed * std::sin(rad));
  vy_ = static_cast<float>(-p_.cannonSpeed * std::cos(rad));
  body->setLinearVelocity(vx_, vy_);
  scene.setGravity(true);
  scene.trace("cannonFire",
              {{"x", scene.ball().x}, {"y", scene.ball().y}, {"rotation", r}, {"vx", vx_}, {"vy", vy_}});
}

void Cannon::stopRun(GadgetContext&) { cancelPullIn(); }

void Cannon::suspend(GadgetContext&) { emptyCannon(); }

void Cannon::emptyCannon() {
  cannonLoaded_ = false;
  cancelPullIn();
  // A press held on the cannon would be ignored from now on and keep its pressed size and
  // the touch focus: it is given up as a press slid off the cannon.
  if (press_->isFocus) {
    press_->detach();
    press_->attach();
  }
}

void Cannon::onPlayTouch(GadgetContext&, const engine::TouchEvent&) { cannonLoaded_ = false; }

void Cannon::onDrawTouch(GadgetContext&, engine::TouchEvent& e) {
  // No stroke starts on the cannon, and a stroke dragged onto it ends at its last point
  // outside.
  if (inBox(e.x, e.y)) e.phase = TouchPhase::Cancelled;
}

}  // namespace game
