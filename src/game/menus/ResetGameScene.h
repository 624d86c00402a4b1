// "resetgame": asks before it empties all progress.
#pragma once

#include "game/menus/MenuScene.h"

namespace game {

class ResetGameScene : public MenuScene {
 public:
  void create() override;
  void show(engine::Phase phase) override;
  void hide(engine::Phase phase) override;

  std::shared_ptr<engine::Sprite> rgreset, rgcancel;

 private:
  void resetProgress();
};

}  // namespace game
