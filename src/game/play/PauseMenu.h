// The level's pause menu: its backdrop, the level's title, and Continue, Restart and level
// select. The level scene owns it, opens and closes it, and decides what each button does;
// the buttons go in the scene's handler list.
#pragma once

#include <functional>
#include <memory>

#include "engine/Display.h"
#include "game/ShadowText.h"
#include "game/TouchButton.h"
#include "game/levels/LevelDefinition.h"

namespace game {

class PauseMenu {
 public:
  struct Actions {
    std::function<void()> onContinue, onRestart, onLevelSelect;
  };
  /// Builds the menu, hidden, on top of `parent`'s children so far, titled "Level : W - N"
  /// in the level's title colour (the world's where the level has none of its own).
  PauseMenu(engine::Group& parent, const LevelDefinition& level, const WorldDefinition& world,
            const TouchButtonStyle& buttonStyle, Actions actions);

  void open() { menuGrp->alpha = 1; }
  void close() { menuGrp->alpha = 0; }

  std::shared_ptr<engine::Group> menuGrp, lvltxtGrp;
  std::shared_ptr<engine::Image> menubg;
  ShadowText menulevelTxt;
  std::shared_ptr<engine::Sprite> menucontinue, menurestart, menulvlselect;
  std::shared_ptr<TouchButtonState> continueBtn, restartBtn, lvlselectBtn;
};

}  // namespace game
