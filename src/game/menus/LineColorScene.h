// "linecolor": the nine line colours; colours 2 to 9 open by the stars won in total.
#pragma once

#include <array>

#include "game/menus/MenuScene.h"

namespace game {

class LineColorScene : public MenuScene {
 public:
  /// Stars in total that open colour LC (index 1..9; colour 1 is always open).
  static constexpr std::array<int, 10> kThreshold = {0, 0, 15, 30, 50, 80, 110, 150, 190, 220};
  static bool isOpen(int lc, int stars) { return lc == 1 || stars >= kThreshold[lc]; }
  /// The swatch centres, by LC.
  static engine::Vec2 swatchCentre(int lc) {
    int i = lc - 1;
    return {115.f + 205.f * (i % 3), 150.f + 220.f * (i / 3)};
  }

  /// Loads the four world files and sums their stars, which open the colours.
  LineColorScene();
  void create() override;
  void show(engine::Phase phase) override;
  void hide(engine::Phase phase) override;
  void destroy() override;

  int totalStars = 0;
  std::array<std::shared_ptr<engine::Image>, 10> swatches;
  std::shared_ptr<engine::Image> corselecionada;
  std::shared_ptr<engine::Sprite> lcvoltarImg;

 private:
  void chooseColour(int number);
  /// The open swatches: they listen from create to destroy.
  std::vector<std::shared_ptr<TouchButtonState>> colourButtons_;
};

}  // namespace game
