// The level scenes: every name "mundo" + w + ".lvls.lvl" + n that has a definition.
#pragma once

#include "game/play/Gadget.h"

namespace game {

/// Install the scene manager's resolver for level scene names; each level scene gets the
/// gadgets that `makeGadgets` makes from its definition (none when it is empty).
void registerLevelScenes(GadgetMaker makeGadgets);

}  // namespace game
