// The touch pattern of every button of the game.
#include "game/TouchButton.h"

#include "engine/Runtime.h"
#include "game/Sounds.h"

namespace game {

using engine::TouchPhase;

// Turns touch events into button presses. makeTouchButton ties a Press to a button through a
// TouchButtonState, whose handler sends each event to Press::handle. A touch that begins takes the
// focus and shows the pressed look; moving out of the box tested here gives the press up, and only
// a release while still held runs the act.
bool insideButtonBox(const engine::DisplayObject& b, float x, float y) {
  // The offset from the anchor depends on the size: with w = 100, anchorX 0 puts the centre 50 to
  // the right, and anchorX 0.5 puts it on the anchor.
  float w = b.width(), h = b.height();
  // The centre of the object's box, wherever its anchor lies.
  engine::Vec2 c = b.localToContent((0.5f - b.anchorX) * w, (0.5f - b.anchorY) * h);
  // The edges count as inside: a centre at 320 with w = 100 accepts x from 270 to 370.
  return x >= c.x - w / 2 && x <= c.x + w / 2 && y >= c.y - h / 2 && y <= c.y + h / 2;
}

namespace {

struct Press {
  TouchButtonStyle style;
  std::function<void()> act;

  void pressedLook(engine::DisplayObject& b) {
    switch (style.look) {
      case TouchButtonStyle::Look::None: break;
      case TouchButtonStyle::Look::Frame2:
        // Frame looks need a Sprite; any other object keeps its appearance but still works as a
        // button.
        if (auto* s = dynamic_cast<engine::Sprite*>(&b)) s->setFrame(2);
        break;
      case TouchButtonStyle::Look::Scale:
        b.xScale *= 1.1f;
        b.yScale *= 1.1f;
        break;
      case TouchButtonStyle::Look::NextFrame:
        if (auto* s = dynamic_cast<engine::Sprite*>(&b)) s->setFrame(s->frame() + 1);
        break;
      case TouchButtonStyle::Look::Custom:
        if (style.onPress) style.onPress();
        break;
    }
  }

  // Undoes pressedLook relative to the current scale or frame, so it must run once for each
  // pressed look; a second call would shrink the button or step a frame too far.
  void normalLook(engine::DisplayObject& b) {
    switch (style.look) {
      case TouchButtonStyle::Look::None: break;
      case TouchButtonStyle::Look::Frame2:
        if (auto* s = dynamic_cast<engine::Sprite*>(&b)) s->setFrame(1);
        break;
      case TouchButtonStyle::Look::Scale:
        b.xScale *= 0.909f;
        b.yScale *= 0.909f;
        break;
      case TouchButtonStyle::Look::NextFrame:
        if (auto* s = dynamic_cast<engine::Sprite*>(&b)) s->setFrame(s->frame() - 1);
        break;
      case TouchButtonStyle::Look::Custom:
        if (style.onRelease) style.onRelease();
        break;
    }
  }

  // Ends a press without running the act. The focus is cleared only if this button still holds it,
  // so another object's focus is not taken away.
  void giveUp(engine::DisplayObject& b, TouchButtonState& st) {
    normalLook(b);
    auto& touch = engine::rt().touch();
    if (touch.focus() == &b) touch.setFocus(nullptr);
    st.isFocus = false;
  }

  bool handle(const engine::TouchEvent& e, TouchButtonState* st) {
    auto b = st->button.lock();
    if (!b || b->destroyed()) return false;
    if (style.accepts && !style.accepts()) return style.consumes;
    auto& touch = engine::rt().touch();
    switch (e.phase) {
      case TouchPhase::Began:
        touch.setFocus(b.get());
        // A second Began during a held press must not apply the look again, or the scale would
        // grow to 1.21.
        if (!st->isFocus) pressedLook(*b);
        st->isFocus = true;
        break;
      case TouchPhase::Moved:
        if (!st->isFocus) break;
        if (style.giveUpOnAnyMove || !insideButtonBox(*b, e.x, e.y)) giveUp(*b, *st);
        break;
      case TouchPhase::Ended:
        if (!st->isFocus) break;
        if (touch.focus() == b.get()) touch.setFocus(nullptr);
        // Cleared before the act runs, so that an act which detaches the button does not make
        // detach undo the look a second time.
        st->isFocus = false;
        if (style.clickOnRelease && style.clickOnRelease())
          engine::rt().audio().play(sounds.buttonsound, 0);
        normalLook(*b);
        if (act) act();
        break;
      case TouchPhase::Cancelled:
        if (st->isFocus) giveUp(*b, *st);
        break;
    }
    return style.consumes;
  }
};

}  // namespace

void TouchButtonState::detach() {
  if (auto b = button.lock()) {
    if (isFocus) {
      // A press still held when the screen goes: back to the normal look, focus released.
      static_cast<Press*>(press.get())->giveUp(*b, *this);
    }
    b->clearTouchHandler();
  }
  isFocus = false;
  attached_ = false;
}

// Needs a state already owned by a shared_ptr, because of shared_from_this. The handler then keeps
// the state alive, while the state refers to its button only weakly.
void TouchButtonState::attach() {
  if (auto b = button.lock()) {
    auto self = shared_from_this();
    b->setTouchHandler([self](const engine::TouchEvent& e) {
      // Held locally: the act may take this very handler off the button.
      auto keep = self;
      return static_cast<Press*>(keep->press.get())->handle(e, keep.get());
    });
  }
  isFocus = false;
  attached_ = true;
}

std::shared_ptr<TouchButtonState> makeTouchButton(const std::shared_ptr<engine::DisplayObject>& button,
                                                  TouchButtonStyle style, std::function<void()> act) {
  auto state = std::make_shared<TouchButtonState>();
  auto press = std::make_shared<Press>();
  press->style = std::move(style);
  press->act = std::move(act);
  state->button = button;
  state->press = press;
  // Comes after the button is set, since attach installs no handler when the button cannot be
  // locked.
  state->attach();
  return state;
}

}  // namespace game
