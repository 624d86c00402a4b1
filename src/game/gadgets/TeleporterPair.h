// The teleporter pair: moves the ball from its entry to its exit, keeping its speed.
//
// The entry `teleporteOn` is a sensor disc; a contact that begins with it moves the ball to
// the exit `teleporteOff` at the next timer pass (never inside the physics step) and plays
// the teleporter's sound. Both discs turn clockwise in every state.
#pragma once

#include <memory>
#include <vector>

#include "engine/Display.h"
#include "engine/Timers.h"
#include "game/play/Gadget.h"

namespace game {

/// The gadget of a level's teleporter pair (objects `teleporteOn` and `teleporteOff`).
class TeleporterPair : public Gadget {
 public:
  static constexpr float kDiscSize = 102;     ///< both pictures, content units
  static constexpr float kEntryRadius = 35;   ///< the entry's sensor, content units
  static constexpr float kTurnPerFrame = 2;   ///< degrees, clockwise
  static constexpr double kMoveDelayMs = 0.1;  ///< the move runs at the next timer pass

  explicit TeleporterPair(const TeleporterPlacement& placement) : p_(placement) {}

  Layer layer() const override { return Layer::AboveBall; }
  void build(GadgetContext& scene, engine::Group& topGrp) override;
  void show(GadgetContext& scene) override;
  void hide(GadgetContext& scene) override;
  void onFrame(GadgetContext& scene) override;
  void stopRun(GadgetContext& scene) override;
  void suspend(GadgetContext& scene) override;

 private:
  void onTeleporterCollision(GadgetContext& scene, const engine::CollisionEvent& e);
  void moveBallToExit(GadgetContext& scene);
  void cancelPendingMoves();

  const TeleporterPlacement p_;
  std::shared_ptr<engine::Image> entry_, exit_;
  std::vector<engine::Handle> pending_;
};

}  // namespace game
