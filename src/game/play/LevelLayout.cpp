// create: the level's whole display, in its stacking order, with the bodies of terrain,
// stars and black hole.
#include <algorithm>
#include <cmath>

#include "engine/Runtime.h"
#include "game/play/LevelPicture.h"
#include "game/play/LevelScene.h"
#include "game/play/TerrainShapeSet.h"

namespace game {

using engine::Group;

void LevelScene::create() {
  auto& rt = engine::rt();
  // Never below 960 units tall; rounded so that a 2:3 or wider screen gives exactly 0.
  screenTop = std::min(0.f, std::round((960.f - rt.actualContentHeight()) * 500.f) / 1000.f);
  const std::string w = std::to_string(level.worldNumber);

  bg = levelPicture(view(), "mundo" + w + "/bg.png", 760, 1160, 320, 460, "bg");
  drawArea = levelPicture(view(), "images/transparent.png", 730, 1000, 320, screenTop + 100, "drawArea");
  drawArea->anchorY = 0;  // its top edge's midpoint at (320, screenTop + 100)
  lineGrp = Group::make(&view());
  lineGrp->name = "lineGrp";
  lineGrp->setStaticArt(true);  // strokes never move once drawn: kept as one picture
  strokePen = std::make_unique<StrokePen>(*lineGrp, *drawArea, strokes, gameOptions, sceneName());
  topGrp = Group::make(&view());
  topGrp->name = "topGrp";

  buildHud();
  buildTerrain();
  buildPlayObjects();
  makeButtonsAndPanels();

  // Worlds 1 and 2 are first seen with the black hole at 3 degrees; a cannon world shows
  // its hole and cannon at their start angles.
  if (world.frameAtCreate) onFrame();
}

void LevelScene::buildHud() {
  const float hudY = screenTop + 50;
  const float slotX[3] = {54, 150, 246};
  for (int k = 0; k < 3; ++k) {
    staroff[k] = levelPicture(*topGrp, "images/star-off.png", 90, 83, slotX[k], hudY, "staroff");
    staroff[k]->name = "staroff" + std::to_string(k + 1);
  }
  playpause = levelButton(*topGrp, "images/playpause.png", 88, 88, 380, hudY, "playpause");
  undo = levelButton(*topGrp, "images/undo.png", 88, 88, 480, hudY, "undo");
  menu = levelButton(*topGrp, "images/menu.png", 88, 88, 580, hudY, "menu");
}

void LevelScene::buildTerrain() {
  auto& rt = engine::rt();
  const std::string n = std::to_string(level.levelNumber);
  obj1 = levelPicture(*topGrp, terrainPicturePath(level.worldNumber, level.levelNumber), level.terrainWidth,
                 level.terrainHeight, level.terrainX, level.terrainY, "obj1");
  const TerrainShapeSet terrainShapes =
      worldTerrainShapes(level.worldNumber, rt.config().assetsDir).physicsData(1);
  const auto& fixtures = terrainShapes.get("lvl" + n);
  if (fixtures.empty()) {  // the level scenes' maker refuses such a level before it is made
    engine::logError(sceneName() + ": no terrain shapes for lvl" + n + "; the terrain has no body");
    return;
  }
  const std::string err =
      rt.physics().addBody(*obj1, engine::BodyType::Static, TerrainShapeSet::toFixtureDefs(fixtures));
  if (!err.empty()) engine::logWarning(sceneName() + ": terrain body refused: " + err);
}

void LevelScene::buildPlayObjects() {
  auto& physics = engine::rt().physics();
  const auto places = starPositions(level);
  for (int k = 0; k < 3; ++k) {
    star[k] = levelPicture(*topGrp, "images/bigStar.png", 78, 71, places[k].x, places[k].y, "star");
    star[k]->name = "star" + std::to_string(k + 1);
    giveStarBody(*star[k]);
  }
  blackhole = levelPicture(*topGrp, "images/blackhole.png", 125, 125, level.holeX, level.holeY, "blackhole");
  engine::FixtureDef hole;
  hole.shape = engine::CircleShape{30, 0, 0};
  hole.isSensor = true;
  physics.addBody(*blackhole, engine::BodyType::Static, {hole});

  for (auto& g : gadgets)
    if (g->layer() == Gadget::Layer::BelowBall) g->build(*gadgetContext_, *topGrp);
  ball = levelPicture(*topGrp, "images/ball.png", 70, 70, level.ballStartX, level.ballStartY, "ball");
  for (auto& g : gadgets)
    if (g->layer() == Gadget::Layer::AboveBall) g->build(*gadgetContext_, *topGrp);
}

}  // namespace game
