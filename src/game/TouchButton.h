// The one touch pattern of every button: press on began (focus, pressed look), give up on
// a move outside the box (or on any move), act on ended while the press is held.
#pragma once

#include <functional>
#include <memory>

#include "engine/Display.h"
#include "engine/Touch.h"

namespace game {

struct TouchButtonStyle {
  enum class Look {
    None,        ///< no pressed look
    Frame2,      ///< two-frame sprite: frame 2 pressed, frame 1 normal
    Scale,       ///< level buttons: scale *= 1.1 pressed, *= 0.909 released or given up
    NextFrame,   ///< shows frame + 1 while pressed, back to frame after
    Custom       ///< onPress / onRelease set the look
  } look = Look::Frame2;
  bool consumes = false;        ///< handler returns true
  bool giveUpOnAnyMove = false; ///< world pictures
  /// Whether the click sounds on release; called then, so it can look at the options.
  std::function<bool()> clickOnRelease;
  std::function<void()> onPress;    ///< Custom look: pressed
  std::function<void()> onRelease;  ///< Custom look: back to normal (released or given up)
};

/// Attach the pattern to `button`. `act` runs on a held release, after the click and the
/// normal look. `isFocus` is kept on the returned state.
struct TouchButtonState {
  bool isFocus = false;
};
std::shared_ptr<TouchButtonState> makeTouchButton(const std::shared_ptr<engine::DisplayObject>& button,
                                                  TouchButtonStyle style, std::function<void()> act);

}  // namespace game
