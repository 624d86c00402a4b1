// The gadget maker that the level scene asks for each level's gadgets.
#include "game/play/Gadget.h"

namespace game {

namespace {
GadgetMaker& maker() {
  static GadgetMaker m;
  return m;
}
}  // namespace

void setGadgetMaker(GadgetMaker m) { maker() = std::move(m); }

std::vector<std::unique_ptr<Gadget>> makeGadgets(const LevelDefinition& definition) {
  if (!maker()) return {};
  return maker()(definition);
}

}  // namespace game
