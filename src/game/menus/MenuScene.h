// What every screen of the shell shares: its copy of the options, the backdrop with the
// turning star field, the buttons that listen while it shows, and the back button.
//
// A menu screen is built the same way everywhere: create reads the options where the screen
// shows them, puts up the backdrop and star field (makeMenuBackground), makes its pictures and
// buttons and hands the buttons that listen only while it shows to setMenuButtons; show sets
// the star field turning and the buttons listening (menuIn), hide stops both (menuOut).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Display.h"
#include "engine/Scenes.h"
#include "game/SaveFiles.h"
#include "game/TouchButton.h"

namespace game {

class MenuScene : public engine::Scene {
 public:
  /// The scene's own copy of the options.
  GameOptions gameOptions;
  /// The star field this screen turns (null on the splash).
  std::shared_ptr<engine::Image> starField;

 protected:
  void readOptions() { gameOptions = loadOptions(kOptionsFile); }
  /// The click of a button sounds while this scene's options have S = 1.
  std::function<bool()> clickIfSound() {
    return [this] { return gameOptions.S == 1; };
  }

  /// Per-frame listener: turns the star field by 0.3 degrees (and runs `extra` after).
  void spinOn(std::function<void()> extra = {});
  void spinOff();
  bool spinning() const { return spinId_ != 0; }

  /// The two-frame back button "images/back.png" (154 x 100) centred at (90, 880).
  std::shared_ptr<engine::Sprite> makeBackButton(const std::string& name);
  /// A two-frame button of 437 x 100 cut from `sheet`, centred at (x, y).
  std::shared_ptr<engine::Sprite> makeWideButton(const std::string& sheet, float x, float y,
                                                 const std::string& name);
  /// A picture of the given size centred at (x, y).
  std::shared_ptr<engine::Image> picture(const std::string& path, float w, float h, float x,
                                         float y, const std::string& name = "");
  /// Go to another screen with a fade.
  static void fadeTo(const std::string& scene, double ms = 100);

  /// The backdrop and, over it, the star field named `starsName`, still at rest.
  void makeMenuBackground(const std::string& starsName);
  /// The buttons that listen only while this screen shows; silent until menuIn.
  void setMenuButtons(std::vector<std::shared_ptr<TouchButtonState>> buttons);
  /// The screen comes in: the star field turns (running `extra` after each turn) and the
  /// menu buttons listen.
  void menuIn(std::function<void()> extra = {});
  /// The screen goes: the star field stops and the menu buttons no longer listen.
  void menuOut();

  void attachAll(const std::vector<std::shared_ptr<TouchButtonState>>& buttons);
  void detachAll(const std::vector<std::shared_ptr<TouchButtonState>>& buttons);

  std::vector<std::shared_ptr<TouchButtonState>> menuButtons;

 private:
  int spinId_ = 0;
};

}  // namespace game
