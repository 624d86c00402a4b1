// "mundos": the world carousel. Pages 500 units apart (one per world and a closing page) dragged sideways with the whole screen and snapped to the nearest page.
#pragma once

#include <array>

#include "engine/Timers.h"
#include "game/ShadowText.h"
#include "game/levels/LevelDefinition.h"
#include "game/menus/MenuScene.h"

namespace game {

class WorldCarouselScene : public MenuScene {
 public:
  static constexpr int kPages = kWorldCount + 1;  ///< one per world and the closing page
  static constexpr float kPageWidth = 500;
  static constexpr double kSnapMs = 200;
  /// Whether `stars` in total open the world (its WorldDefinition's unlockStars; World 1 is
  /// always open).
  static bool isOpen(int world, int stars);
  /// The page (0-based) a release at group x snaps to: nearest, halves up, clamped.
  static int snapIndex(float groupX);

  /// Loads the four world files and sums their stars.
  WorldCarouselScene();
  void create() override;
  void show(engine::Phase phase) override;
  void hide(engine::Phase phase) override;

  PerWorld<WorldRecords> records;
  PerWorld<int> worldStars;
  int totalStars = 0;

  std::shared_ptr<engine::Group> mundosGrp;
  PerWorld<std::shared_ptr<engine::Image>> mundoImg;  ///< mundo1Img, mundo2Img, ...
  std::shared_ptr<engine::Image> mundoCSImg;
  PerWorld<std::shared_ptr<engine::Group>> totalStarsGrp;
  std::shared_ptr<engine::Sprite> scrollReference, voltarImg;
  ShadowText header;

  bool isFocus = false;  ///< the drag's mark

 private:
  void placeOnPage(int page);
  void setIndicator(int frame);
  bool onCarouselTouch(const engine::TouchEvent& e);
  void slideToNextWorld();

  float dragTouchX_ = 0, dragGroupX_ = 0;
  int listenerId_ = 0;
  engine::Handle move_;
};

}  // namespace game
