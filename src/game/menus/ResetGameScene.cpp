/*
 * Empties the records of every world once the player confirms, or goes back to the options. The
 * files are written first and the scenes rebuilt after, since the new scenes read those files.
 */
#include "game/menus/ResetGameScene.h"

#include "engine/Runtime.h"
#include "game/Navigation.h"
#include "game/menus/MenuScenes.h"

namespace game {

void ResetGameScene::create() {
  readOptions();
  makeMenuBackground("rgbgstars");
  picture("images/options/resetText.png", 590, 122, 320, 300, "resetText");
  rgreset = makeWideButton("images/options/resetgame.png", 320, 500, "rgreset");
  rgcancel = makeWideButton("images/options/rgCancel.png", 320, 686, "rgcancel");
  TouchButtonStyle frames;
  frames.clickOnRelease = clickIfSound();
  setMenuButtons({
      makeTouchButton(rgreset, frames, [this] { resetProgress(); }),
      makeTouchButton(rgcancel, frames, [] { fadeTo("options"); }),
  });
}

void ResetGameScene::resetProgress() {
  for (int w = 1; w <= kWorldCount; ++w) saveWorldRecords(worldFileName(w), WorldRecords{});
  // The carousel opens on this world's page: page 1 puts its group at x = -500 * 0 = 0.
  actualWorld = 1;
  gameOptions.LC = 1;  // sound and music as read before this screen showed
  saveOptions(kOptionsFile, gameOptions);
  auto& scenes = engine::rt().scenes();
  scenes.removeHidden();
  scenes.removeScene("mundos");
  for (int w = 1; w <= kWorldCount; ++w) scenes.removeScene(gridSceneName(w));
  rebuildMenuScenes();
  fadeTo("menu");
}

void ResetGameScene::show(engine::Phase phase) {
  if (phase != engine::Phase::Will) return;
  // Read again at each show, since the switches may have saved new values after create. Otherwise
  // music turned off in between (M = 0) would be saved as on again by a reset.
  readOptions();
  menuIn();
}

void ResetGameScene::hide(engine::Phase phase) {
  if (phase != engine::Phase::Will) return;
  menuOut();
}

}  // namespace game
