// The trampoline: a fixed pad that throws the ball back with its placement's bounce.
//
// Every pad of a level is one gadget: a static body of the pad's own polygon with the
// placement's bounce and friction, turned with its picture; each contact that begins plays
// the pad's sound once and traces it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Display.h"
#include "game/play/Gadget.h"

namespace game {

/// The body polygon of every trampoline, content units about the picture's centre; it does
/// not follow the picture's width.
const std::vector<engine::Vec2>& trampolineShape();
/// The object name of the trampoline at `index` (from 0) of a level's list.
std::string trampolineName(size_t index);

/// The gadget that makes and listens to every trampoline of a level (objects `trampolim`,
/// `trampolim2`, ... in list order).
class Trampolines : public Gadget {
 public:
  static constexpr float kPadHeight = 49;  ///< the picture's height, content units

  explicit Trampolines(std::vector<TrampolinePlacement> placements) : placements_(std::move(placements)) {}

  Layer layer() const override { return Layer::BelowBall; }
  void build(GadgetContext& scene, engine::Group& topGrp) override;
  void show(GadgetContext& scene) override;
  void hide(GadgetContext& scene) override;

 private:
  static void onTrampolineCollision(GadgetContext& scene, engine::Image& pad, const engine::CollisionEvent& e);

  const std::vector<TrampolinePlacement> placements_;
  std::vector<std::shared_ptr<engine::Image>> pads_;
};

}  // namespace game
