#include "game/gadgets/Trampoline.h"

namespace game {

namespace {
// Not built yet.
class Trampolines : public Gadget {
 public:
  Layer layer() const override { return Layer::BelowBall; }
  void build(GadgetContext&, engine::Group&) override {}
};
}  // namespace

std::unique_ptr<Gadget> makeTrampolines(const std::vector<TrampolinePlacement>&) {
  return std::make_unique<Trampolines>();
}

}  // namespace game
