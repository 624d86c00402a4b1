/*
 * Gives the menu screens their shared parts: sprites and pictures placed by centre, a star field
 * turned by a frame listener, and a list of buttons switched on and off together. setMenuButtons
 * stores the list and silences it, menuIn starts the turning and then the buttons, and menuOut
 * stops both in the same order.
 */
#include "game/menus/MenuScene.h"

#include "engine/Runtime.h"
#include "game/StarField.h"

namespace game {

void MenuScene::spinOn(std::function<void()> extra) {
  // A non-zero spinId_ means the listener is running. A second one would turn the stars twice per
  // frame, and its id would overwrite the first, which spinOff could then no longer remove. The
  // `extra` of a repeated call is dropped.
  if (spinId_) return;
  spinId_ = engine::rt().addFrameListener(
      [this, extra] {
        if (starField) spinStarField(*starField);
        if (extra) extra();
      },
      lifetime());
}

void MenuScene::spinOff() {
  if (!spinId_) return;
  engine::rt().removeFrameListener(spinId_);
  // Back to zero, or the next spinOn would return early and the stars would stay still.
  spinId_ = 0;
}

std::shared_ptr<engine::Sprite> MenuScene::makeBackButton(const std::string& name) {
  auto b = engine::Sprite::make(&view(), "images/back.png", 154, 100, 2);
  b->x = 90;
  b->y = 880;
  b->name = name;
  return b;
}

std::shared_ptr<engine::Sprite> MenuScene::makeWideButton(const std::string& sheet, float x,
                                                          float y, const std::string& name) {
  auto b = engine::Sprite::make(&view(), sheet, 437, 100, 2);
  b->x = x;
  b->y = y;
  b->name = name;
  return b;
}

std::shared_ptr<engine::Image> MenuScene::picture(const std::string& path, float w, float h,
                                                  float x, float y, const std::string& name) {
  auto p = engine::Image::make(&view(), path, w, h);
  p->x = x;
  p->y = y;
  p->name = name;
  return p;
}

void MenuScene::fadeTo(const std::string& scene, double ms) {
  engine::rt().scenes().gotoScene(scene, {engine::Effect::Fade, ms});
}

void MenuScene::makeMenuBackground(const std::string& starsName) {
  makeBackdrop(view());
  starField = makeStarField(view());
  starField->name = starsName;
}

void MenuScene::setMenuButtons(std::vector<std::shared_ptr<TouchButtonState>> buttons) {
  menuButtons = std::move(buttons);
  detachAll(menuButtons);
}

void MenuScene::menuIn(std::function<void()> extra) {
  spinOn(std::move(extra));
  attachAll(menuButtons);
}

void MenuScene::menuOut() {
  spinOff();
  detachAll(menuButtons);
}

void MenuScene::attachAll(const std::vector<std::shared_ptr<TouchButtonState>>& buttons) {
  for (auto& b : buttons)
    if (b) b->attach();
}

void MenuScene::detachAll(const std::vector<std::shared_ptr<TouchButtonState>>& buttons) {
  for (auto& b : buttons)
    if (b) b->detach();
}

}  // namespace game
