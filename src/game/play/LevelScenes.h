// The level scenes: every name "mundo" + w + ".lvls.lvl" + n that has a definition.
#pragma once

namespace game {

/// Install the scene manager's resolver for level scene names.
void registerLevelScenes();

}  // namespace game
