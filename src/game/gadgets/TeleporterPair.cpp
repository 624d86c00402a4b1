#include "game/gadgets/TeleporterPair.h"

#include <algorithm>
#include <cmath>

#include "engine/Physics.h"
#include "engine/Runtime.h"
#include "game/Sounds.h"

namespace game {

namespace {

constexpr float kDiscSize = 102;
constexpr float kEntryRadius = 35;
constexpr float kTurnPerFrame = 2;  // degrees, clockwise
constexpr double kMoveDelayMs = 0.1;  // the move runs after the physics step, never inside it

class TeleporterPair : public Gadget {
 public:
  explicit TeleporterPair(const TeleporterPlacement& placement) : placement_(placement) {}

  Layer layer() const override { return Layer::AboveBall; }

  void build(GadgetContext&, engine::Group& topGrp) override {
    entry_ = engine::Image::make(&topGrp, "images/niveis/teleporte.png", kDiscSize, kDiscSize);
    entry_->x = placement_.teleporterInX;
    entry_->y = placement_.teleporterInY;
    entry_->name = "teleporteOn";
    engine::FixtureDef f;
    f.shape = engine::CircleShape{kEntryRadius, 0, 0};
    f.isSensor = true;
    engine::rt().physics().addBody(*entry_, engine::BodyType::Kinematic, {f});

    exit_ = engine::Image::make(&topGrp, "images/niveis/teleporteOff.png", kDiscSize, kDiscSize);
    exit_->x = placement_.teleporterOutX;
    exit_->y = placement_.teleporterOutY;
    exit_->name = "teleporteOff";
  }

  void show(GadgetContext& scene) override {
    GadgetContext* ctx = &scene;
    entry_->setCollisionHandler(
        [this, ctx](const engine::CollisionEvent& e) { onTeleporterCollision(*ctx, e); });
  }
  void hide(GadgetContext&) override { entry_->clearCollisionHandler(); }

  // Both discs turn in every state; the angle grows without wrapping.
  void onFrame(GadgetContext&) override {
    entry_->rotation += kTurnPerFrame;
    exit_->rotation += kTurnPerFrame;
  }

  // A move still pending when the run ends would put the ball back at the exit.
  void stopRun(GadgetContext&) override { cancelPendingMoves(); }
  void suspend(GadgetContext&) override { cancelPendingMoves(); }

 private:
  // A contact that begins starts the move to the exit, then the sound; no cooldown, so
  // every new contact moves the ball again.
  void onTeleporterCollision(GadgetContext& scene, const engine::CollisionEvent& e) {
    if (e.phase != engine::CollisionEvent::Phase::Began) return;
    auto& timers = engine::rt().timers();
    std::erase_if(pending_, [&timers](const engine::Handle& h) { return !timers.pending(h); });
    GadgetContext* ctx = &scene;
    pending_.push_back(timers.after(kMoveDelayMs, [this, ctx] { moveBallToExit(*ctx); },
                                    scene.lifetime()));
    scene.playEffect(sounds.tlpsound, sounds.tlpsoundstart);
  }

  // The ball goes to the exit's centre and keeps its velocity, spin and angle. A ball
  // without a body (the capture has taken it) is left where it is.
  void moveBallToExit(GadgetContext& scene) {
    engine::Image& ball = scene.ball();
    if (!ball.body() || ball.destroyed()) return;
    const float x = exit_->x, y = exit_->y;
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    const engine::Vec2 v = ball.body()->linearVelocity();
    ball.x = x;
    ball.y = y;
    engine::rt().trace().event("teleport", {{"scene", scene.sceneName()},
                                            {"x", x},
                                            {"y", y},
                                            {"vx", v.x},
                                            {"vy", v.y}});
  }

  void cancelPendingMoves() {
    auto& timers = engine::rt().timers();
    for (auto& h : pending_) timers.cancel(h);
    pending_.clear();
  }

  TeleporterPlacement placement_;
  std::shared_ptr<engine::Image> entry_, exit_;
  std::vector<engine::Handle> pending_;
};

}  // namespace

std::unique_ptr<Gadget> makeTeleporterPair(const TeleporterPlacement& placement) {
  return std::make_unique<TeleporterPair>(placement);
}

}  // namespace game
