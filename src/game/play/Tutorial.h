// Level 1's tutorial overlay: a veil, the world's panel and pages, and one button that
// turns the pages and, on the last one, closes the overlay. The level scene owns it, puts
// its button in the scene's handler list, and learns of the closing through `onClosed`.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Display.h"
#include "game/TouchButton.h"
#include "game/levels/LevelDefinition.h"

namespace game {

class Tutorial {
 public:
  /// Builds the overlay on top of `parent`'s children so far, showing its first page.
  /// `buttonStyle` is the level's button style (the click on release); `onClosed` runs when
  /// the button is released on the last page, after the overlay has gone.
  Tutorial(engine::Group& parent, const WorldDefinition& world, TouchButtonStyle buttonStyle,
           std::function<void()> onClosed);

  /// The button's press: the next page, or on the last page the overlay closed.
  void next();

  int tutorialPage = 1;  ///< the page shown, from 1
  std::shared_ptr<engine::Group> HtpGrp;
  std::shared_ptr<engine::Image> balckbg, htpbg;
  std::vector<std::shared_ptr<engine::Image>> pages;
  std::shared_ptr<engine::Sprite> htpnext;
  std::shared_ptr<TouchButtonState> htpnextBtn;

 private:
  std::function<void()> onClosed_;
};

}  // namespace game
