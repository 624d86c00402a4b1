// "menu": the main menu, hub of the shell. Play, line colour, options, the social page.
#pragma once

#include "game/menus/MenuScene.h"

namespace game {

class MainMenuScene : public MenuScene {
 public:
  void create() override;
  void show(engine::Phase phase) override;
  void hide(engine::Phase phase) override;

  std::shared_ptr<engine::Sprite> mplay, optlineC, mopt;
  std::shared_ptr<engine::Image> colorimg, mfacebook;
};

}  // namespace game
