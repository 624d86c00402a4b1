// The engine demo ("--start demo"): pictures, a button with a press look, a text, a drawn
// stroke with a static body and a ball falling onto it. It exercises the engine; it is
// not part of the game.
#pragma once

#include <memory>

#include "engine/Display.h"
#include "engine/Scenes.h"

namespace demo {

class DemoScene : public engine::Scene {
 public:
  void create() override;
  void show(engine::Phase phase) override;
  void hide(engine::Phase phase) override;

  /// Where the ball starts (content units); the button puts it back there.
  static constexpr float kBallStartX = 230, kBallStartY = 180;
  static constexpr float kBallRadius = 24;
  /// The font of the demo's text: a system font, so the demo needs no game asset.
  static constexpr const char* kFontName = "DejaVu Sans";
  static constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

  engine::Circle* ball() const { return ball_.get(); }
  engine::DisplayObject* button() const { return button_.get(); }
  int presses() const { return presses_; }

 private:
  void dropBall();
  std::shared_ptr<engine::Circle> ball_;
  std::shared_ptr<engine::DisplayObject> button_;
  std::shared_ptr<engine::DisplayObject> spinner_;
  int spinListener_ = 0;
  int presses_ = 0;
};

}  // namespace demo
