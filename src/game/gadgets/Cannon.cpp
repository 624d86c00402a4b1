#include "game/gadgets/Cannon.h"

namespace game {

namespace {
// Not built yet.
class Cannon : public Gadget {
 public:
  Layer layer() const override { return Layer::AboveBall; }
  void build(GadgetContext&, engine::Group&) override {}
};
}  // namespace

std::unique_ptr<Gadget> makeCannon(const CannonPlacement&) { return std::make_unique<Cannon>(); }

}  // namespace game
