/*
 * Runs the sound and music switches and the ways to the reset screen and the menu. The switches
 * work on the copy of the options read in create: a release changes one value in it, sets the
 * frame, and saves the whole copy at once.
 */
#include "game/menus/OptionsScene.h"

#include "engine/Runtime.h"
#include "game/Music.h"

namespace game {

void OptionsScene::create() {
  readOptions();  // only here: every switch writes this copy back whole
  makeMenuBackground("optbgstars");
  picture("images/options/opticon.png", 351, 101, 320, 180, "opticon");
  auto makeSwitch = [this](const char* sheet, float x, const char* name, int value) {
    auto s = engine::Sprite::make(&view(), sheet, 208, 100, 4);
    s->x = x;
    s->y = 386;
    s->name = name;
    s->setFrame(switchFrame(value));
    return s;
  };
  optsound = makeSwitch("images/options/sound.png", 206, "optsound", gameOptions.S);
  optmusic = makeSwitch("images/options/music.png", 435, "optmusic", gameOptions.M);
  optreset = makeWideButton("images/options/resetgame.png", 320, 550, "optreset");
  optvoltarImg = makeBackButton("optvoltarImg");

  // A switch shows frame 2 while pressed and its option's frame when the press ends.
  auto switchStyle = [](std::shared_ptr<engine::Sprite> s, int* value) {
    TouchButtonStyle st;
    st.look = TouchButtonStyle::Look::Custom;
    std::weak_ptr<engine::Sprite> w = s;
    st.onPress = [w] {
      if (auto p = w.lock()) p->setFrame(2);
    };
    st.onRelease = [w, value] {
      if (auto p = w.lock()) p->setFrame(switchFrame(*value));
    };
    return st;
  };
  auto soundStyle = switchStyle(optsound, &gameOptions.S);
  soundStyle.clickOnRelease = [this] { return gameOptions.S == 0; };  // only when it turns on
  auto musicStyle = switchStyle(optmusic, &gameOptions.M);
  musicStyle.clickOnRelease = clickIfSound();
  TouchButtonStyle frames;
  frames.clickOnRelease = clickIfSound();

  setMenuButtons({
      makeTouchButton(optsound, soundStyle, [this] { onSoundSwitch(); }),
      makeTouchButton(optmusic, musicStyle, [this] { onMusicSwitch(); }),
      makeTouchButton(optreset, frames, [] { fadeTo("resetgame"); }),
      makeTouchButton(optvoltarImg, frames, [] { fadeTo("menu"); }),
  });
}

void OptionsScene::onSoundSwitch() {
  // Any value but 0 switches to 0.
  gameOptions.S = gameOptions.S == 0 ? 1 : 0;
  optsound->setFrame(switchFrame(gameOptions.S));
  saveOptions(kOptionsFile, gameOptions);
}

void OptionsScene::onMusicSwitch() {
  if (gameOptions.M == 0) {
    optmusic->setFrame(1);
    // Set before the music starts, because the call is handed the new value; in the other order it
    // would get 0.
    gameOptions.M = 1;
    startMenuMusic(gameOptions.M);
  } else {
    optmusic->setFrame(3);
    gameOptions.M = 0;
    stopMenuMusic();
  }
  saveOptions(kOptionsFile, gameOptions);
}

void OptionsScene::show(engine::Phase phase) {
  if (phase != engine::Phase::Will) return;
  menuIn();
}

void OptionsScene::hide(engine::Phase phase) {
  // Stars and buttons run on until the Did phase, whereas the reset screen stops its own at Will.
  if (phase != engine::Phase::Did) return;
  menuOut();
}

}  // namespace game
