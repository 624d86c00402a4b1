// The button pattern on a bare stage: press, give up, release, and each variant's look.
#include "ShellHarness.h"
#include "game/Sounds.h"
#include "game/TouchButton.h"

namespace shelltest {
namespace {

using engine::TouchPhase;
using game::TouchButtonStyle;

// Sends touches to a single button sprite and checks its look, its focus flag, the count of
// actions and clicks, and what still reaches a listener for the whole screen. The rig builds a
// Shell, hangs the sprite on its stage and lets makeTouchButton tie style and action to it. A
// press has to begin on the button; it then ends in the action, or is given up by a move, a cancel
// or a detach. With a 154 by 100 sprite centred on (90, 880), the box runs from 13 to 167 across
// and from 830 to 930 down.
struct ButtonRig {
  // Declared first, so it is built before the sprite that needs its stage and destroyed after the
  // rig's own pointers to sprite and state.
  Shell shell;
  std::shared_ptr<engine::Sprite> button;
  std::shared_ptr<game::TouchButtonState> state;
  int acted = 0, screenEvents = 0;

  explicit ButtonRig(TouchButtonStyle style, int frames = 2) {
    game::loadSoundRegistry();
    button = engine::Sprite::make(&shell.rt().stage(), "images/back.png", 154, 100, frames);
    button->x = 90;
    button->y = 880;
    // The action and the listener below capture this, so a rig must stay where it was built; a
    // copied or moved one would count into the old object.
    state = game::makeTouchButton(button, std::move(style), [this] { ++acted; });
    shell.rt().touch().addListener([this](const engine::TouchEvent&) {
      ++screenEvents;
      return true;
    });
  }
  void touch(TouchPhase p, float x, float y) { shell.touch(p, x, y); }
};

// The rule for the click says yes each time, so in tests using this style a missing click means
// that the release did not act.
TouchButtonStyle clicking(TouchButtonStyle::Look look) {
  TouchButtonStyle s;
  s.look = look;
  s.clickOnRelease = [] { return true; };
  return s;
}

TEST(TouchButton, PressShowsFrame2AndReleaseActsWithClickAndFrame1) {
  ButtonRig rig(clicking(TouchButtonStyle::Look::Frame2));
  rig.touch(TouchPhase::Began, 90, 880);
  EXPECT_EQ(rig.button->frame(), 2);
  EXPECT_TRUE(rig.state->isFocus);
  rig.touch(TouchPhase::Moved, 160, 925);  // still inside (edge counts as inside at 167, 930)
  EXPECT_EQ(rig.button->frame(), 2);
  rig.touch(TouchPhase::Ended, 160, 925);
  EXPECT_EQ(rig.button->frame(), 1);
  EXPECT_EQ(rig.acted, 1);
  EXPECT_EQ(rig.shell.clicks(), 1);
  EXPECT_FALSE(rig.state->isFocus);
}

TEST(TouchButton, ActsWhenTheHeldPressEndsAnywhere) {
  // Only a move outside the box gives a press up; a lift far away still acts.
  ButtonRig rig(clicking(TouchButtonStyle::Look::Frame2));
  rig.touch(TouchPhase::Began, 90, 880);
  rig.touch(TouchPhase::Ended, 400, 200);
  EXPECT_EQ(rig.acted, 1);
}

TEST(TouchButton, SlidingOutGivesUpForGoodEvenWhenTheFingerComesBack) {
  // Each point lies one unit outside one edge: 168 against 167, 829 against 830, 931 against 930
  // and 12 against 13.
  struct Case {
    const char* what;
    float outX, outY;
  } cases[] = {{"right of the box", 168, 880}, {"above the box", 90, 829},
               {"below the box", 90, 931}, {"left of the box", 12, 880}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    ButtonRig rig(clicking(TouchButtonStyle::Look::Frame2));
    rig.touch(TouchPhase::Began, 90, 880);
    rig.touch(TouchPhase::Moved, c.outX, c.outY);
    EXPECT_EQ(rig.button->frame(), 1);
    EXPECT_FALSE(rig.state->isFocus);
    // Coming back inside must not take the press up again; only a new Began can.
    rig.touch(TouchPhase::Moved, 90, 880);
    rig.touch(TouchPhase::Ended, 90, 880);
    EXPECT_EQ(rig.acted, 0);
    EXPECT_EQ(rig.shell.clicks(), 0);
    EXPECT_EQ(rig.button->frame(), 1);
  }
}

TEST(TouchButton, ATouchThatBeganElsewhereDoesNothingOnRelease) {
  ButtonRig rig(clicking(TouchButtonStyle::Look::Frame2));
  rig.touch(TouchPhase::Began, 400, 400);
  // Moving onto the button with the finger already down is no press, so the lift there finds
  // nothing to complete.
  rig.touch(TouchPhase::Moved, 90, 880);
  rig.touch(TouchPhase::Ended, 90, 880);
  EXPECT_EQ(rig.acted, 0);
  EXPECT_EQ(rig.button->frame(), 1);
}

TEST(TouchButton, ACancelledTouchGivesThePressUpWithoutActing) {
  ButtonRig rig(clicking(TouchButtonStyle::Look::Frame2));
  rig.touch(TouchPhase::Began, 90, 880);
  rig.touch(TouchPhase::Cancelled, 90, 880);
  EXPECT_EQ(rig.button->frame(), 1);
  EXPECT_FALSE(rig.state->isFocus);
  // A later touch that begins elsewhere and ends on the button must not complete it.
  rig.touch(TouchPhase::Began, 400, 400);
  rig.touch(TouchPhase::Ended, 90, 880);
  EXPECT_EQ(rig.acted, 0);
}

TEST(TouchButton, LooksOfTheVariants) {
  {
    SCOPED_TRACE("scale: 1.1 pressed, times 0.909 after");
    ButtonRig rig(clicking(TouchButtonStyle::Look::Scale));
    rig.touch(TouchPhase::Began, 90, 880);
    EXPECT_FLOAT_EQ(rig.button->xScale, 1.1f);
    EXPECT_FLOAT_EQ(rig.button->yScale, 1.1f);
    rig.touch(TouchPhase::Ended, 90, 880);
    // The scale is multiplied back, not set to 1: 1.1 * 0.909 = 0.9999, so an exact comparison
    // with 1 would fail.
    EXPECT_FLOAT_EQ(rig.button->xScale, 1.1f * 0.909f);
    EXPECT_EQ(rig.acted, 1);
  }
  {
    SCOPED_TRACE("next frame while pressed");
    ButtonRig rig(clicking(TouchButtonStyle::Look::NextFrame), 4);
    // The pressed look is relative to the frame shown: 3 becomes 4, and giving up returns to 3 and
    // not to 1. The sheet needs a frame after the current one, hence four here.
    rig.button->setFrame(3);
    rig.touch(TouchPhase::Began, 90, 880);
    EXPECT_EQ(rig.button->frame(), 4);
    rig.touch(TouchPhase::Moved, 300, 300);
    EXPECT_EQ(rig.button->frame(), 3);
  }
  {
    SCOPED_TRACE("no pressed look");
    ButtonRig rig(clicking(TouchButtonStyle::Look::None));
    // Starting from frame 2 shows that this look leaves the frame alone; a reset to frame 1 on
    // release would be noticed.
    rig.button->setFrame(2);
    rig.touch(TouchPhase::Began, 90, 880);
    rig.touch(TouchPhase::Ended, 90, 880);
    EXPECT_EQ(rig.button->frame(), 2);
    EXPECT_EQ(rig.acted, 1);
  }
}

TEST(TouchButton, AnyMoveGivesAWorldPictureUp) {
  auto style = clicking(TouchButtonStyle::Look::None);
  style.giveUpOnAnyMove = true;
  ButtonRig rig(style);
  rig.touch(TouchPhase::Began, 90, 880);
  // One unit to the side is still well inside the box, so only the stricter rule can give this
  // press up.
  rig.touch(TouchPhase::Moved, 91, 880);
  rig.touch(TouchPhase::Ended, 91, 880);
  EXPECT_EQ(rig.acted, 0);
  EXPECT_EQ(rig.shell.clicks(), 0);
}

TEST(TouchButton, ConsumingDecidesWhetherTheWholeScreenHearsTheTouch) {
  for (bool consumes : {true, false}) {
    SCOPED_TRACE(consumes ? "consumes" : "lets through");
    auto style = clicking(TouchButtonStyle::Look::Frame2);
    style.consumes = consumes;
    ButtonRig rig(style);
    rig.touch(TouchPhase::Began, 90, 880);
    rig.touch(TouchPhase::Ended, 90, 880);
    EXPECT_EQ(rig.acted, 1);
    // Two is the Began and the Ended. The action runs either way; consuming only decides who else
    // hears the touch.
    EXPECT_EQ(rig.screenEvents, consumes ? 0 : 2);
  }
}

TEST(TouchButton, NoClickWhenTheRuleSaysNoAndNoneWithoutARule) {
  auto silent = clicking(TouchButtonStyle::Look::Frame2);
  silent.clickOnRelease = [] { return false; };
  // The first style has a rule that refuses, the second has no rule at all. Both still act, so the
  // click and the action are independent.
  for (auto& style : {silent, TouchButtonStyle{}}) {
    ButtonRig rig(style);
    rig.touch(TouchPhase::Began, 90, 880);
    rig.touch(TouchPhase::Ended, 90, 880);
    EXPECT_EQ(rig.acted, 1);
    EXPECT_EQ(rig.shell.clicks(), 0);
  }
}

TEST(TouchButton, ADetachedButtonTakesNoTouch) {
  ButtonRig rig(clicking(TouchButtonStyle::Look::Frame2));
  rig.state->detach();
  rig.touch(TouchPhase::Began, 90, 880);
  rig.touch(TouchPhase::Ended, 90, 880);
  EXPECT_EQ(rig.acted, 0);
  EXPECT_EQ(rig.button->frame(), 1);
  // Attaching the same state again is enough; the button need not be rebuilt.
  rig.state->attach();
  rig.touch(TouchPhase::Began, 90, 880);
  rig.touch(TouchPhase::Ended, 90, 880);
  EXPECT_EQ(rig.acted, 1);
  // Taken off while pressed (its screen hides): the normal look returns.
  rig.touch(TouchPhase::Began, 90, 880);
  ASSERT_EQ(rig.button->frame(), 2);
  rig.state->detach();
  EXPECT_EQ(rig.button->frame(), 1);
  EXPECT_FALSE(rig.state->isFocus);
  // The touch system must let go of the button too, not only the button's own flag, or its focus
  // would still point at something taken off.
  EXPECT_EQ(rig.shell.rt().touch().focus(), nullptr);
}

TEST(TouchButton, AClosedLatchIgnoresEveryEvent) {
  // Captured by reference in the style, so it has to outlive the rig and is declared before it.
  bool open = true;
  auto latched = clicking(TouchButtonStyle::Look::Frame2);
  latched.accepts = [&open] { return open; };
  ButtonRig rig2(latched);
  // The latch closes after the button is built and still takes effect, so it is asked when a touch
  // comes and not once at the start.
  open = false;
  rig2.touch(TouchPhase::Began, 90, 880);
  EXPECT_EQ(rig2.button->frame(), 1);
  rig2.touch(TouchPhase::Ended, 90, 880);
  EXPECT_EQ(rig2.acted, 0);
  EXPECT_EQ(rig2.shell.clicks(), 0);
}

}  // namespace
}  // namespace shelltest
