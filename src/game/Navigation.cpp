// The navigation globals and their start-up values.
#include "game/Navigation.h"

namespace game {

std::string nextScene;
int actualWorld = 1;
int nextWorldOn = 0;

void resetNavigation() {
  nextScene.clear();
  actualWorld = 1;
  nextWorldOn = 0;
}

}  // namespace game
