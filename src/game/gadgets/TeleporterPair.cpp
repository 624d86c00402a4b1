#include "game/gadgets/TeleporterPair.h"

namespace game {

namespace {
// Not built yet.
class TeleporterPair : public Gadget {
 public:
  Layer layer() const override { return Layer::AboveBall; }
  void build(GadgetContext&, engine::Group&) override {}
};
}  // namespace

std::unique_ptr<Gadget> makeTeleporterPair(const TeleporterPlacement&) {
  return std::make_unique<TeleporterPair>();
}

}  // namespace game
