/*
 * Builds the pause menu's display tree once, hidden, then binds its three button sprites to the
 * callbacks the caller supplies. Opening and closing afterwards only switch the root group's
 * alpha, so sprites and button states last as long as the menu.
 */
#include "game/play/PauseMenu.h"

#include "game/play/LevelPicture.h"

namespace game {

PauseMenu::PauseMenu(engine::Group& parent, const LevelDefinition& level, const WorldDefinition& world,
                     const TouchButtonStyle& buttonStyle, Actions actions) {
  menuGrp = engine::Group::make(&parent);
  menuGrp->name = "menuGrp";
  menubg = levelPicture(*menuGrp, "Default-568h@2x.png", 730, 1160, 320, 480, "menubg");
  menubg->alpha = 0.1f;
  lvltxtGrp = engine::Group::make(menuGrp.get());
  lvltxtGrp->name = "lvltxtGrp";
  const Rgb tint = level.levelTitleColour.value_or(world.levelTitleColour);
  // World 2, level 7 reads "Level : 2 - 7".
  const std::string title = "Level : " + std::to_string(level.worldNumber) + " - " +
                            std::to_string(level.levelNumber);
  menulevelTxt = makeShadowText(*lvltxtGrp, title, 320, 230, 60, 0, engine::Align::Center, tint.r,
                                tint.g, tint.b, -2, -2, 2, 2, "KG Red Hands");
  menucontinue = levelButton(*menuGrp, "images/niveis/continue.png", 437, 100, 320, 390, "menucontinue");
  menurestart = levelButton(*menuGrp, "images/niveis/restart.png", 437, 100, 320, 540, "menurestart");
  menulvlselect = levelButton(*menuGrp, "images/niveis/lvlselect.png", 437, 100, 320, 690, "menulvlselect");
  // Alpha on the root group hides backdrop, title and buttons together.
  menuGrp->alpha = 0;

  // A copy, because the caller's style is const and the Frame2 look is meant for these three
  // buttons only.
  TouchButtonStyle style = buttonStyle;
  style.look = TouchButtonStyle::Look::Frame2;
  // Each callback is moved out of the by-value actions, which must not be used afterwards.
  continueBtn = makeTouchButton(menucontinue, style, std::move(actions.onContinue));
  restartBtn = makeTouchButton(menurestart, style, std::move(actions.onRestart));
  lvlselectBtn = makeTouchButton(menulvlselect, style, std::move(actions.onLevelSelect));
}

}  // namespace game
