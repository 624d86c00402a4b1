// The level's state, held in playState as a small integer.
#pragma once

namespace game {

enum class PlayState {
  Drawing = 0,   ///< the player draws and undoes strokes; Play and the pause button act
  Rolling = 1,   ///< the ball runs under physics; only Stop acts
  Captured = 2,  ///< the ball touched the black hole; swallowing and the win panel run
  Paused = 3,    ///< the pause menu is shown; only its buttons act
  Tutorial = 4,  ///< level 1's tutorial overlay is shown; only its button acts
};

const char* toString(PlayState s);  ///< "Drawing", "Rolling", ...

}  // namespace game
