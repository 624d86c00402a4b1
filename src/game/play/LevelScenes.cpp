// Placeholder until the level scene lands: no level can be built yet.
#include "game/play/LevelScenes.h"

namespace game {

void registerLevelScenes() {}

}  // namespace game
