/*
 * Shows one world's levels as a board of tiles and sends a tap on an open tile to the loading
 * screen. The constructor reads the world's saved records, and create uses them to decide which
 * tiles are open and how many stars each shows. A tap sets a latch and stores the level's scene
 * name in the shared nextScene, which the loading screen builds from. Tile buttons and the back
 * button are kept apart because they listen for different spans.
 */
#include "game/menus/LevelGridScene.h"

#include "engine/Runtime.h"
#include "game/Music.h"
#include "game/Navigation.h"

namespace game {

LevelGridScene::LevelGridScene(int w) : world(w) {
  records = loadWorldRecords(worldFileName(world));
  // The `game::` is needed: inside the class the plain name means the member, not the function.
  worldStars = game::worldStars(records);
  levelChosen = 0;
}

void LevelGridScene::create() {
  const std::string m = "m" + std::to_string(world);
  makeMenuBackground(m + "bgstars");
  picture("images/bigStar.png", 63, 58, 570, 60, "headerStar");
  header = makeShadowText(view(), std::to_string(worldStars) + "/75", 380, 65, 35, 280,
                          engine::Align::Right, 144, 42, 42, -2, -2, 2, 4);

  for (int n = 1; n <= kLevelsPerWorld; ++n) {
    auto c = tileCentre(n);
    // Level 5 looks at records[3], the record of level 4. A locked tile gets no button, number or
    // star strip, so its starStrips entry stays null.
    if (!isOpen(records, n)) {
      auto tile = picture("images/niveis/lvllock.png", 90, 90, c.x, c.y, "lvllock");
      tile->alpha = 0.5f;
      tiles[n] = tile;
      continue;
    }
    auto tile = picture("images/niveis/lvlunlock.png", 90, 90, c.x, c.y, "lvl" + std::to_string(n));
    tiles[n] = tile;
    TouchButtonStyle st;
    st.look = TouchButtonStyle::Look::None;
    st.clickOnRelease = clickIfSound();
    st.accepts = [this] { return levelChosen == 0; };
    tileButtons_.push_back(makeTouchButton(tile, st, [this, n] { onLevelChosen(n); }));

    auto strip = engine::Sprite::make(&view(), "images/niveis/lvlstar.png", 86, 41, 4);
    strip->x = c.x;
    strip->y = c.y - 45;
    // Frames count from 1, so S = 0 shows frame 1 and S = 2 shows frame 3.
    strip->setFrame(records[n - 1].S + 1);
    strip->name = "lvlstar";
    starStrips[n] = strip;
    makeShadowText(view(), std::to_string(n), c.x, c.y, 32, 120, engine::Align::Center, 17, 108,
                   138, -2, -2, 2, 2);
  }

  voltarImg = makeBackButton(m + "voltarImg");
  TouchButtonStyle frames;
  frames.clickOnRelease = clickIfSound();
  setMenuButtons({makeTouchButton(voltarImg, frames, [] { fadeTo("mundos"); })});
}

void LevelGridScene::onLevelChosen(int n) {
  // Nothing in this class sets the latch back to 0, so a grid that has taken a tap must be made
  // anew to take another.
  levelChosen = 1;
  nextScene = levelSceneName(n);
  engine::rt().trace().event("levelChosen", {{"scene", nextScene}});
  fadeTo("loadscene");
}

// The star field turns from the moment the grid starts to come in; the back button listens
// only once it is fully in, and stops only once it is fully out.
void LevelGridScene::show(engine::Phase phase) {
  if (phase == engine::Phase::Did) {
    attachAll(menuButtons);
    return;
  }
  readOptions();
  startMenuMusic(gameOptions.M);
  spinOn();
  auto& scenes = engine::rt().scenes();
  scenes.loadScene("mundos");
  scenes.loadScene("menu");
  for (int w = 1; w <= kWorldCount; ++w)
    if (w != world) scenes.loadScene(gridSceneName(w));
  actualWorld = world;
}

void LevelGridScene::hide(engine::Phase phase) {
  if (phase == engine::Phase::Will)
    spinOff();
  else
    detachAll(menuButtons);
}

void LevelGridScene::destroy() { detachAll(tileButtons_); }

}  // namespace game
