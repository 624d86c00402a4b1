// Where the scenes send the player next: the loading screen's target and the carousel's page.
#pragma once

#include <string>

namespace game {

extern std::string nextScene;   ///< the scene the loading screen builds and goes to
extern int actualWorld;         ///< the carousel page to open on, 1..5
extern int nextWorldOn;         ///< 1: the carousel slides one page on once shown

/// nextScene "", actualWorld 1, nextWorldOn 0.
void resetNavigation();

}  // namespace game
