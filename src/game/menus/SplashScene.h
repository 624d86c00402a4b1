// "splash": the picture shown once at start, for 3000 ms.
#pragma once

#include "engine/Scenes.h"

namespace game {

class SplashScene : public engine::Scene {
 public:
  static constexpr double kWaitMs = 3000;  ///< from create, the 1000 ms cross-fade included
  static constexpr const char* kPicture = "images/splash.png";
  void create() override;
};

}  // namespace game
