// The cannon: swings to and fro, catches the ball and fires it on a tap.
//
// `canhao` stands at (cannonX, cannonY) and only turns: one sweep step on every frame from
// the moment the level shows until it hides, whatever the level is doing. A ball that
// touches it stops dead, gravity goes off and a 100 ms pull-in draws the ball to the
// centre; then the cannon is loaded, and the release of a press that began on it fires the
// ball the way the barrel points, at the level's speed, with gravity back on.
#pragma once

#include <memory>

#include "engine/Display.h"
#include "engine/Timers.h"
#include "game/TouchButton.h"
#include "game/play/Gadget.h"

namespace game {

/// The gadget of a level's cannon (the object `canhao`).
class Cannon : public Gadget {
 public:
  /// The picture's size, which is also the body, the press box and the drawing guard's box.
  static constexpr float kWidth = 89, kHeight = 104;
  static constexpr double kPullInMs = 100;

  explicit Cannon(const CannonPlacement& placement) : p_(placement) {}

  Layer layer() const override { return Layer::AboveBall; }
  void build(GadgetContext& scene, engine::Group& topGrp) override;
  void show(GadgetContext& scene) override;
  void hide(GadgetContext& scene) override;
  void onFrame(GadgetContext& scene) override;
  void stopRun(GadgetContext& scene) override;
  void suspend(GadgetContext& scene) override;
  void onPlayTouch(GadgetContext& scene, const engine::TouchEvent& e) override;
  void onDrawTouch(GadgetContext& scene, engine::TouchEvent& e) override;

  /// One step of the swing (the per-frame `sweepCannon`).
  void sweepCannon();
  /// Whether a content point lies in the cannon's unturned, unscaled box (edges inside).
  bool inBox(float x, float y) const;

  const CannonPlacement& placement() const { return p_; }
  const std::shared_ptr<engine::Image>& canhao() const { return canhao_; }
  int cannonSweepPhase() const { return cannonSweepPhase_; }
  bool cannonLoaded() const { return cannonLoaded_; }
  bool pulling() const;
  bool pressed() const { return press_ && press_->isFocus; }
  /// The launch velocity of the latest fire (content units per second).
  engine::Vec2 lastFire() const { return {vx_, vy_}; }

 private:
  void onCannonCollision(GadgetContext& scene, const engine::CollisionEvent& e);
  void canhaoReady(GadgetContext& scene);
  void fire(GadgetContext& scene);
  void cancelPullIn();
  /// No ball to fire any more: not loaded, no pull-in, a held press given up.
  void emptyCannon();

  const CannonPlacement p_;
  std::shared_ptr<engine::Image> canhao_;
  std::shared_ptr<TouchButtonState> press_;  ///< the press that fires
  int cannonSweepPhase_ = 0;
  bool cannonLoaded_ = false;
  engine::Handle bolaToCanhao_;
  float vx_ = 0, vy_ = 0;
};

}  // namespace game
