// "loadscene": the loading screen between the menus and the levels. Once shown it silences
// everything, clears out the menus and builds the scene named by nextScene, loads its
// pictures while it waits, then goes to it 2500 ms later without a transition.
#pragma once

#include <memory>

#include "game/menus/MenuScene.h"

namespace game {

class LoadScene : public MenuScene {
 public:
  static constexpr double kWaitMs = 2500;

  void create() override;
  void show(engine::Phase phase) override;
  void hide(engine::Phase phase) override;

  std::shared_ptr<engine::Image> blackholespin;
  /// False when nextScene could not be built: the game then stays here.
  bool nextBuilt = false;

 private:
  void startLoading();
};

}  // namespace game
