/*
 * Builds the main menu, whose buttons fade to the world carousel, the line colours and the
 * options, or open the social page. Options are read in create for the colour thumbnail and again
 * on each show for the music setting. The thumbnail itself is chosen in create alone, so a new
 * colour appears here once the scene is rebuilt.
 */
#include "game/menus/MainMenuScene.h"

#include "engine/Runtime.h"
#include "game/Music.h"
#include "game/SocialPage.h"

namespace game {

void MainMenuScene::create() {
  readOptions();
  makeMenuBackground("bgstars");
  picture("images/main/title.png", 455, 352, 320, 200, "title");
  mplay = makeWideButton("images/main/mplay.png", 320, 480, "mplay");
  optlineC = makeWideButton("images/options/linecolor.png", 320, 610, "optlineC");
  // The thumbnail's left edge on the button's left edge; it takes no touches itself, so a
  // touch on it presses the button beneath.
  colorimg = picture("images/options/bigColor/" + std::to_string(gameOptions.LC) + ".png", 100,
                     100, 320 - 437 / 2.f, 610, "colorimg");
  // Makes x the left edge: 320 - 437 / 2.f gives 101.5. The float divisor matters, as whole-number
  // division would give 102.
  colorimg->anchorX = 0;
  mopt = makeWideButton("images/main/mopt.png", 320, 740, "mopt");
  mfacebook = picture("images/main/facebook.png", 372, 92, 320, 900, "mfacebook");

  TouchButtonStyle frames;
  frames.clickOnRelease = clickIfSound();
  auto gojogar = frames;
  gojogar.consumes = true;
  auto gooptions = gojogar;
  TouchButtonStyle social;
  social.look = TouchButtonStyle::Look::None;
  social.consumes = true;

  setMenuButtons({
      makeTouchButton(mplay, gojogar, [] { fadeTo("mundos"); }),
      makeTouchButton(optlineC, frames, [] { fadeTo("linecolor"); }),
      makeTouchButton(mopt, gooptions, [] { fadeTo("options"); }),
      makeTouchButton(mfacebook, social,
                      [] {
                        engine::rt().trace().event("openURL", {{"url", socialUrl}});
                        engine::rt().system().openURL(socialUrl);
                      }),
  });  // they listen from show "will" on
}

void MainMenuScene::show(engine::Phase phase) {
  if (phase == engine::Phase::Will) {
    menuIn();
    readOptions();
    startMenuMusic(gameOptions.M);
  } else {
    // Waits for the second phase, so the splash scene is not removed while the menu is still
    // coming in.
    engine::rt().scenes().removeScene("splash");
  }
}

void MainMenuScene::hide(engine::Phase phase) {
  if (phase == engine::Phase::Will) {
    menuOut();
  }
}

}  // namespace game
