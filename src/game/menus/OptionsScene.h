// "options": sound-effects and music switches (each saved at once), reset and back.
#pragma once

#include "game/menus/MenuScene.h"

namespace game {

class OptionsScene : public MenuScene {
 public:
  void create() override;
  void show(engine::Phase phase) override;
  void hide(engine::Phase phase) override;

  /// Switch frames: 1 on, 3 off, 2 pressed.
  static int switchFrame(int value) { return value == 1 ? 1 : 3; }

  std::shared_ptr<engine::Sprite> optsound, optmusic, optreset, optvoltarImg;

 private:
  void onSoundSwitch();
  void onMusicSwitch();
};

}  // namespace game
