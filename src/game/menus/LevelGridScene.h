// "mundo1".."mundo4": the 25 levels of one world as a five-by-five board of tiles.
#pragma once

#include <array>

#include "game/ShadowText.h"
#include "game/menus/MenuScene.h"

namespace game {

class LevelGridScene : public MenuScene {
 public:
  /// Loading the module reads "M" + w + ".json" and sums its stars.
  explicit LevelGridScene(int world);
  void create() override;
  void show(engine::Phase phase) override;
  void hide(engine::Phase phase) override;
  void destroy() override;

  /// Level n (1..25) is open when it is level 1 or its predecessor has been passed.
  static bool isOpen(const WorldRecords& records, int n) {
    return n == 1 || records[n - 2].PN != 0;
  }
  /// The tile centre of level n.
  static engine::Vec2 tileCentre(int n) {
    int c = (n - 1) % 5, r = (n - 1) / 5;
    return {96.f + 113.f * c, 195.f + 133.f * r};
  }
  std::string levelSceneName(int n) const { return game::levelSceneName(world, n); }

  const int world;
  WorldRecords records{};
  int worldStars = 0;
  int levelChosen = 0;  ///< the tap latch: 1 after the first tap on an open tile

  std::array<std::shared_ptr<engine::Image>, 26> tiles;       ///< by level
  std::array<std::shared_ptr<engine::Sprite>, 26> starStrips;  ///< open levels only
  ShadowText header;
  std::shared_ptr<engine::Sprite> voltarImg;

 private:
  void onLevelChosen(int n);
  /// The open tiles: they listen from create to destroy, the latch keeps them to one tap.
  std::vector<std::shared_ptr<TouchButtonState>> tileButtons_;
};

}  // namespace game
