#include "game/menus/SplashScene.h"

#include "engine/Runtime.h"

namespace game {

namespace {
/// The splash's timer: on to the main menu. Nothing shortens the wait.
void gamestart() { engine::rt().scenes().gotoScene("menu", {engine::Effect::Fade, 400}); }
}  // namespace

void SplashScene::create() {
  auto pic = engine::Image::make(&view(), kPicture, 760, 1160);
  pic->x = 320;
  pic->y = 460;
  pic->name = "splash";
  engine::rt().timers().after(kWaitMs, gamestart, lifetime());
}

}  // namespace game
