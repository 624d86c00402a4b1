// What differs per world and not per level: the title tint, the tutorial pictures and
// whether create ends with one per-frame step.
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
  w.frameAtCreate = true;
  return w;
}

// Worlds 2 to 4 have a one-page tutorial: the panel is the whole page.
WorldDefinition onePageWorld(int number, Rgb tint, const char* panel, bool frameAtCreate) {
  WorldDefinition w;
  w.worldNumber = number;
  w.levelTitleColour = tint;
  w.tutorialPanelImage = {panel, 580, 730, 320, 530};
  w.frameAtCreate = frameAtCreate;
  return w;
}

}  // namespace

const WorldDefinition& worldDefinition(int world) {
  static const WorldDefinition worlds[4] = {
      makeWorld1(),
      onePageWorld(2, {55, 82, 52}, "images/htp/P3.png", true),
      // The cannon worlds show their hole and cannon at their start angles.
      onePageWorld(3, {115, 19, 50}, "images/htp/P4.png", false),
      onePageWorld(4, {26, 41, 65}, "images/htp/P5.png", false),
  };
  if (world >= 2 && world <= 4) return worlds[world - 1];
  return worlds[0];
}

}  // namespace game
