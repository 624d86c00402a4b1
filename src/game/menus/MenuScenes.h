// The shell's screens, registered by scene name.
#pragma once

namespace game {

/// Register "splash", "loadscene", "menu", "options", "resetgame", "linecolor", "mundos"
/// and each world's grid "mundo1", "mundo2", ... with the runtime's scene manager.
void registerMenuScenes();

/// After the options or the records changed: the hidden scenes go, and the screens that
/// show them ("menu", "mundos", "mundo1", "options") are made anew from the files.
void rebuildMenuScenes();

}  // namespace game
