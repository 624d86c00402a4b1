#include "game/gadgets/TeleporterPair.h"

#include <algorithm>
#include <cmath>

#include "engine/Physics.h"
#include "engine/Runtime.h"
#include "game/Sounds.h"

namespace game {

void TeleporterPair::build(GadgetContext&, engine::Group& topGrp) {
  entry_ = engine::Image::make(&topGrp, "images/niveis/teleporte.png", kDiscSize, kDiscSize);
  entry_->x = p_.teleporterInX;
  entry_->y = p_.teleporterInY;
  entry_->name = "teleporteOn";
  // A kinematic sensor disc; a refusal is logged by the physics.
  engine::FixtureDef f;
  f.shape = engine::CircleShape{kEntryRadius, 0, 0};
  f.isSensor = true;
  engine::rt().physics().addBody(*entry_, engine::BodyType::Kinematic, {f});

  exit_ = engine::Image::make(&topGrp, "images/niveis/teleporteOff.png", kDiscSize, kDiscSize);
  exit_->x = p_.teleporterOutX;
  exit_->y = p_.teleporterOutY;
  exit_->name = "teleporteOff";
}

void TeleporterPair::show(GadgetContext& scene) {
  GadgetContext* ctx = &scene;
  entry_->setCollisionHandler([this, ctx](const engine::CollisionEvent& e) { onTeleporterCollision(*ctx, e); });
}

void TeleporterPair::hide(GadgetContext&) { entry_->clearCollisionHandler(); }

// Both discs turn in every state; the angle grows without wrapping.
void TeleporterPair::onFrame(GadgetContext&) {
  entry_->rotation += kTurnPerFrame;
  exit_->rotation += kTurnPerFrame;
}

// A move still pending when the run ends would put the ball back at the exit.
void TeleporterPair::stopRun(GadgetContext&) { cancelPendingMoves(); }
void TeleporterPair::suspend(GadgetContext&) { cancelPendingMoves(); }

// A contact that begins starts the move to the exit, then the sound; no cooldown, so every
// new contact moves the ball again.
void TeleporterPair::onTeleporterCollision(GadgetContext& scene, const engine::CollisionEvent& e) {
  if (e.phase != engine::CollisionEvent::Phase::Began) return;
  auto& timers = engine::rt().timers();
  std::erase_if(pending_, [&timers](const engine::Handle& h) { return !timers.pending(h); });
  GadgetContext* ctx = &scene;
  pending_.push_back(timers.after(kMoveDelayMs, [this, ctx] { moveBallToExit(*ctx); }, scene.lifetime()));
  scene.playEffect(sounds.tlpsound);
}

// The ball goes to the exit's centre and keeps its velocity, spin and angle. A ball without
// a body (the capture has taken it) is left where it is.
void TeleporterPair::moveBallToExit(GadgetContext& scene) {
  engine::Image& ball = scene.ball();
  if (!ball.body() || ball.destroyed()) return;
  const float x = exit_->x, y = exit_->y;
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  const engine::Vec2 v = ball.body()->linearVelocity();
  ball.x = x;
  ball.y = y;
  scene.trace("teleport", {{"x", x}, {"y", y}, {"vx", v.x}, {"vy", v.y}});
}

void TeleporterPair::cancelPendingMoves() {
  auto& timers = engine::rt().timers();
  for (auto& h : pending_) timers.cancel(h);
  pending_.clear();
}

}  // namespace game
