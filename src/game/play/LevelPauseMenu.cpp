// The pause menu: its backdrop, the level's title and Continue, Restart and level select.
#include "engine/Runtime.h"
#include "game/play/LevelScene.h"

namespace game {

// Backdrop first, then title, then buttons: a group draws later children over earlier ones, so
// another order would put the backdrop over the controls.
void LevelScene::buildPauseMenu() {
  menuGrp = engine::Group::make(&view());
  menuGrp->name = "menuGrp";
  menubg = picture(*menuGrp, "Default-568h@2x.png", 730, 1160, 320, 480, "menubg");
  menubg->alpha = 0.1f;
  lvltxtGrp = engine::Group::make(menuGrp.get());
  lvltxtGrp->name = "lvltxtGrp";
  // The level's own title colour wins; the world's is used only when the level sets none.
  const Rgb tint = level.levelTitleColour.value_or(world.levelTitleColour);
  const std::string title = "Level : " + std::to_string(level.worldNumber) + " - " +
                            std::to_string(level.levelNumber);
  menulevelTxt = makeShadowText(*lvltxtGrp, title, 320, 230, 60, 0, engine::Align::Center, tint.r,
                                tint.g, tint.b, -2, -2, 2, 2, "KG Red Hands");
  // Buttons are centred on x 320 and called with y 150 apart; at 100 units tall, that leaves a gap
  // of 50 between neighbours.
  auto button = [&](const char* sheet, float y, const char* name) {
    auto s = engine::Sprite::make(menuGrp.get(), sheet, 437, 100, 2);
    s->x = 320;
    s->y = y;
    s->name = name;
    s->setFrame(1);
    return s;
  };
  menucontinue = button("images/niveis/continue.png", 390, "menucontinue");
  menurestart = button("images/niveis/restart.png", 540, "menurestart");
  menulvlselect = button("images/niveis/lvlselect.png", 690, "menulvlselect");
  menuGrp->alpha = 0;
}

// Hides play and strokes through their groups' alpha, so nothing is destroyed and closeMenu can
// bring it back unchanged.
void LevelScene::openMenu() {
  topGrp->alpha = 0;
  lineGrp->alpha = 0;
  menuGrp->alpha = 1;
  setPlayState(PlayState::Paused);
}

// The state becomes Drawing whatever it was before openMenu.
void LevelScene::closeMenu() {
  topGrp->alpha = 1;
  lineGrp->alpha = 1;
  menuGrp->alpha = 0;
  setPlayState(PlayState::Drawing);
}

}  // namespace game
