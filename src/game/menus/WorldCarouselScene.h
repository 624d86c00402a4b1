// "mundos": the world carousel. Five pages 500 units apart (Worlds 1 to 4 and a closing
// page) dragged sideways with the whole screen and snapped to the nearest page.
#pragma once

#include <array>

#include "engine/Timers.h"
#include "game/ShadowText.h"
#include "game/menus/MenuScene.h"

namespace game {

class WorldCarouselScene : public MenuScene {
 public:
  static constexpr int kPages = 5;
  static constexpr float kPageWidth = 500;
  static constexpr double kSnapMs = 200;
  /// Stars in total that open world n (index 1..4).
  static constexpr std::array<int, 5> kThreshold = {0, 0, 35, 120, 200};
  static bool isOpen(int world, int stars) { return world == 1 || stars >= kThreshold[world]; }
  /// The page (0-based) a release at group x snaps to: nearest, halves up, clamped.
  static int snapIndex(float groupX);

  /// Loads the four world files and sums their stars.
  WorldCarouselScene();
  void create() override;
  void show(engine::Phase phase) override;
  void hide(engine::Phase phase) override;

  std::array<WorldRecords, 5> records{};  ///< by world 1..4
  std::array<int, 5> worldStars{};
  int totalStars = 0;

  std::shared_ptr<engine::Group> mundosGrp;
  std::array<std::shared_ptr<engine::Image>, 5> mundoImg;  ///< mundo1Img..mundo4Img
  std::shared_ptr<engine::Image> mundoCSImg;
  std::array<std::shared_ptr<engine::Group>, 5> totalStarsGrp;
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
