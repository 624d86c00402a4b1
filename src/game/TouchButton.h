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
  /// When set and false, the button ignores every touch event (a level grid's latch).
  std::function<bool()> accepts;
};

/// Attach the pattern to `button`. `act` runs on a held release, after the click and the
/// normal look. `isFocus` is kept on the returned state.
///
/// The box is the button's centre (in content units) plus or minus half its unscaled width
/// and height; a point on the edge is inside. A cancelled touch gives the press up without
/// acting, so a held press can never be completed by a later, unrelated touch.
/// While attached, the button itself keeps the state alive; the caller may keep it too.
struct TouchButtonState : std::enable_shared_from_this<TouchButtonState> {
  bool isFocus = false;
  /// Take the handler off the button (hide) and put it back (show); the press is reset.
  void detach();
  void attach();
  bool attached() const { return attached_; }

  std::weak_ptr<engine::DisplayObject> button;
  std::shared_ptr<void> press;  ///< the pattern's settings (internal)

 private:
  bool attached_ = false;
};
std::shared_ptr<TouchButtonState> makeTouchButton(const std::shared_ptr<engine::DisplayObject>& button,
                                                  TouchButtonStyle style, std::function<void()> act);

/// Whether a content point lies in the button's box.
bool insideButtonBox(const engine::DisplayObject& button, float x, float y);

}  // namespace game
