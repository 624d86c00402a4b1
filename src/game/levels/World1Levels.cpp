// World 1's level definitions, one row per level in play order.
#include "game/levels/WorldLevels.h"

namespace game {

namespace {

LevelDefinition w1(int n, float tx, float ty, float tw, float th, float bx, float by, float hx,
                   float hy, float s1x, float s1y, float s2x, float s2y, float s3x, float s3y) {
  LevelDefinition d;
  d.worldNumber = 1;
  d.levelNumber = n;
  d.terrainX = tx;
  d.terrainY = ty;
  d.terrainWidth = tw;
  d.terrainHeight = th;
  d.ballStartX = bx;
  d.ballStartY = by;
  d.holeX = hx;
  d.holeY = hy;
  d.star1X = s1x;
  d.star1Y = s1y;
  d.star2X = s2x;
  d.star2Y = s2y;
  d.star3X = s3x;
  d.star3Y = s3y;
  return d;
}

}  // namespace

const std::vector<LevelDefinition>& world1LevelTable() {
  // level, terrain x y w h, ball x y, hole x y, star1 x y, star2 x y, star3 x y
  static const std::vector<LevelDefinition> levels = {
      w1(1, 320, 550, 614, 618, 80, 180, 80, 880, 320, 360, 320, 540, 320, 730),
      w1(2, 280, 555, 472, 568, 125, 190, 540, 880, 570, 450, 300, 660, 300, 880),
      w1(3, 320, 590, 600, 706, 80, 175, 540, 880, 540, 300, 100, 500, 555, 620),
      w1(4, 320, 520, 607, 737, 80, 180, 500, 880, 515, 290, 475, 590, 370, 780),
      w1(5, 320, 500, 569, 753, 90, 200, 540, 880, 355, 275, 490, 645, 150, 745),
      w1(6, 305, 620, 543, 674, 95, 220, 530, 750, 510, 240, 220, 385, 285, 850),
      w1(7, 320, 520, 614, 620, 75, 155, 560, 860, 335, 250, 540, 510, 70, 685),
      w1(8, 320, 500, 599, 618, 120, 145, 100, 890, 560, 250, 250, 575, 570, 655),
      // levels 9 to 25 follow here
  };
  return levels;
}

}  // namespace game
