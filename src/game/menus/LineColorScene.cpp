/*
 * Lets the player pick the line colour, with swatches opened by the stars won across all worlds.
 * The constructor sums the stars once, and create compares that sum with each threshold to give a
 * swatch either a button or a lock with its price. A choice moves the marker, saves the options
 * and has the menu scenes rebuilt.
 */
#include "game/menus/LineColorScene.h"

#include "engine/Runtime.h"
#include "game/ShadowText.h"
#include "game/menus/MenuScenes.h"

namespace game {

LineColorScene::LineColorScene() {
  for (int w = 1; w <= kWorldCount; ++w) totalStars += worldStars(loadWorldRecords(worldFileName(w)));
}

void LineColorScene::create() {
  readOptions();
  makeMenuBackground("lcbgstars");

  for (int n = 1; n <= 9; ++n) {
    auto c = swatchCentre(n);
    swatches[n] = picture("images/options/bigColor/" + std::to_string(n) + ".png", 120, 120,
                          c.x, c.y, "color" + std::to_string(n));
    // With 60 stars, colours 1 to 4 open, since colour 4 needs 50 and colour 5 needs 80.
    if (isOpen(n, totalStars)) {
      TouchButtonStyle st;
      st.look = TouchButtonStyle::Look::None;  // no pressed look, no click
      colourButtons_.push_back(makeTouchButton(swatches[n], st, [this, n] { chooseColour(n); }));
      continue;
    }
    // The lock: padlock, band over the lower half, the threshold with a small star.
    picture("images/options/minilocker.png", 49, 62, c.x, c.y, "minilocker");
    auto band = picture("images/options/lockedWS.png", 120, 114, c.x, c.y, "lockedWS");
    // Anchored at its top edge, the band starts at the swatch's centre and hangs down from there.
    band->anchorY = 0;
    auto grp = engine::Group::make(&view());
    grp->name = "c" + std::to_string(n) + "Grp";
    auto label = makeShadowText(*grp, std::to_string(kThreshold[n]), 0, c.y + 87, 32, 0,
                                engine::Align::Left, 199, 125, 124, -2, 0, 2, 0);
    label.setAnchorX(0);
    auto star = engine::Image::make(grp.get(), "images/bigStar.png", 40, 37);
    star->anchorX = 0;
    star->x = label.textWidth() + 2;
    star->y = c.y + 85;
    // Measured from the label's shadow offset at -2 to the star's right edge. A label 40 wide puts
    // the star at 42, so the box is 84 wide and the group starts 42 left of the swatch's centre.
    float boxWidth = (star->x + 40) - (-2);
    grp->x = c.x - boxWidth / 2;
  }

  corselecionada = picture("images/options/selected.png", 67, 68, 0, 0, "corselecionada");
  int lc = gameOptions.LC;
  // A saved colour outside 1..9 puts the marker under colour 1; the option itself is left as it
  // was.
  auto m = swatchCentre(lc >= 1 && lc <= 9 ? lc : 1);
  corselecionada->x = m.x;
  corselecionada->y = m.y + 55;

  lcvoltarImg = makeBackButton("lcvoltarImg");
  TouchButtonStyle frames;
  frames.clickOnRelease = clickIfSound();
  setMenuButtons({makeTouchButton(lcvoltarImg, frames, [] { fadeTo("menu"); })});
}

void LineColorScene::chooseColour(int number) {
  auto c = swatchCentre(number);
  corselecionada->x = c.x;
  corselecionada->y = c.y + 55;
  // Must be set before the save, which writes gameOptions to the file.
  gameOptions.LC = number;
  saveOptions(kOptionsFile, gameOptions);
  // The screens that hold the colour are made anew from the file.
  rebuildMenuScenes();
}

void LineColorScene::show(engine::Phase phase) {
  if (phase != engine::Phase::Will) return;
  readOptions();
  menuIn();
}

void LineColorScene::hide(engine::Phase phase) {
  if (phase != engine::Phase::Will) return;
  menuOut();
}

void LineColorScene::destroy() { detachAll(colourButtons_); }

}  // namespace game
