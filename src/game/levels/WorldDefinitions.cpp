// What differs per world and not per level: the title tint and the tutorial pictures.
#include "game/levels/LevelDefinition.h"

namespace game {

namespace {

WorldDefinition makeWorld1() {
  WorldDefinition w;
  w.worldNumber = 1;
  w.levelTitleColour = {53, 57, 83};
  w.tutorialPanelImage = {"images/htp/htpbg.png", 580, 730, 320, 530};
  w.tutorialPageImages = {{"images/htp/P1.png", 446, 452, 320, 530},
                          {"images/htp/P2.png", 449, 373, 325, 490}};
  return w;
}

}  // namespace

const WorldDefinition& worldDefinition(int world) {
  // Worlds 2 to 4 give their own values once their levels exist; until then they share
  // World 1's tint and tutorial with their own number.
  static const WorldDefinition w1 = makeWorld1();
  static const WorldDefinition others[3] = {
      [] { WorldDefinition w = makeWorld1(); w.worldNumber = 2; return w; }(),
      [] { WorldDefinition w = makeWorld1(); w.worldNumber = 3; return w; }(),
      [] { WorldDefinition w = makeWorld1(); w.worldNumber = 4; return w; }(),
  };
  if (world >= 2 && world <= 4) return others[world - 2];
  return w1;
}

}  // namespace game
