// The shell's screens, registered by scene name.
#pragma once

namespace game {

/// Register "splash", "loadscene", "menu", "options", "resetgame", "linecolor", "mundos"
/// and "mundo1".."mundo4" with the runtime's scene manager.
void registerMenuScenes();

}  // namespace game
