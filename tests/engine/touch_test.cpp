// Touch dispatch: topmost first, consumption, focus, whole-screen listeners, what takes none.
#include <gtest/gtest.h>

#include "engine/Display.h"
#include "engine/Touch.h"

using namespace engine;

namespace {

// A tree of boxes whose handlers note their name; `consumes` decides the return value.
class TouchTree : public ::testing::Test {
 protected:
  std::shared_ptr<Group> root = Group::make();
  TouchDispatcher touch;
  // Entries read like "g2 began". The tests compare the whole list, so a call too many or out of
  // order fails as surely as a missing one.
  std::vector<std::string> seen;

  // (cx, cy) is the centre: 100, 100 with size 100 by 100 covers 50 to 150 both ways. The result
  // may be ignored, since the parent keeps the box in the tree.
  std::shared_ptr<RectShape> box(Group* parent, const std::string& name, float cx, float cy, float w,
                                 float h, bool consumes) {
    auto b = RectShape::make(parent, cx, cy, w, h);
    b->name = name;
    // `name` and `consumes` are copied because the handler runs long after box() has returned.
    b->setTouchHandler([this, name, consumes](const TouchEvent& e) {
      seen.push_back(name + " " + toString(e.phase));
      return consumes;
    });
    return b;
  }
  void listen(const std::string& name, bool consumes = false) {
    // Added without an owner, so the listener stays for the rest of the test.
    touch.addListener([this, name, consumes](const TouchEvent& e) {
      seen.push_back(name + " " + toString(e.phase));
      return consumes;
    });
  }
  // Both events come at the same point with no move between, so a handler that is reached for both
  // notes two entries.
  void tap(float x, float y) {
    touch.dispatch(*root, TouchPhase::Began, x, y);
    touch.dispatch(*root, TouchPhase::Ended, x, y);
  }
};

TEST_F(TouchTree, OfferedTopmostFirstThroughNestedGroupsUntilConsumed) {
  box(root.get(), "bottom", 100, 100, 100, 100, false);
  auto g = Group::make(root.get());
  box(g.get(), "g1", 100, 100, 100, 100, false);
  box(g.get(), "g2", 100, 100, 100, 100, false);
  auto plain = RectShape::make(root.get(), 100, 100, 100, 100);  // no handler: lets it through
  listen("screen");
  touch.dispatch(*root, TouchPhase::Began, 100, 100);
  // Later children lie on top: the plain box is passed over, then the group's children are offered
  // the touch from last to first, then "bottom". Listeners come after the whole tree.
  EXPECT_EQ((std::vector<std::string>{"g2 began", "g1 began", "bottom began", "screen began"}), seen);

  seen.clear();
  box(g.get(), "g3", 100, 100, 100, 100, true);  // now the top of the group consumes
  touch.dispatch(*root, TouchPhase::Began, 100, 100);
  // One consumer ends the offer for everything below it and for the screen listener too.
  EXPECT_EQ((std::vector<std::string>{"g3 began"}), seen);
}

TEST_F(TouchTree, BoundsAreTheWholeTransformedRectangleEdgesIncluded) {
  auto g = Group::make(root.get());
  g->x = 200, g->y = 0;
  g->xScale = 2;
  // Across, 200 + 2 * (50 - 20) = 260 and 200 + 2 * (50 + 20) = 340. The height is not scaled: 100
  // - 20 = 80 to 100 + 20 = 120.
  box(g.get(), "b", 50, 100, 40, 40, true);  // content box: x 260..340, y 80..120
  struct Case {
    float x, y;
    bool hit;
  };
  // Two opposite corners hit and one unit beyond an edge misses. (50, 100) is the box's centre in
  // its group's own coordinates, and misses because the group has moved and scaled it.
  const Case cases[] = {{300, 100, true}, {260, 80, true},  {340, 120, true},
                        {259, 100, false}, {300, 121, false}, {50, 100, false}};
  for (const Case& c : cases) {
    seen.clear();
    touch.dispatch(*root, TouchPhase::Began, c.x, c.y);
    EXPECT_EQ(seen.size(), c.hit ? 1u : 0u) << c.x << "," << c.y;
  }
}

TEST_F(TouchTree, InvisibleAndAlphaZeroObjectsAndGroupsTakeNone) {
  struct Case {
    const char* name;
    std::function<void(Group& g, DisplayObject& b)> hide;
  };
  const Case cases[] = {
      {"object at alpha 0", [](Group&, DisplayObject& b) { b.alpha = 0; }},
      {"invisible object", [](Group&, DisplayObject& b) { b.isVisible = false; }},
      {"group at alpha 0", [](Group& g, DisplayObject&) { g.alpha = 0; }},
      {"invisible group", [](Group& g, DisplayObject&) { g.isVisible = false; }},
  };
  // Lies beneath each hidden box and consumes, so it shows that the touch went through and did not
  // just vanish.
  box(root.get(), "below", 100, 100, 100, 100, true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto g = Group::make(root.get());
    auto b = box(g.get(), "hidden", 100, 100, 100, 100, true);
    c.hide(*g, *b);
    seen.clear();
    touch.dispatch(*root, TouchPhase::Began, 100, 100);
    EXPECT_EQ((std::vector<std::string>{"below began"}), seen);
    // Clears this case's group away, so the next one again has only "below" under its own box.
    g->removeSelf();
  }
  // Faint but not zero still takes touches.
  auto g = Group::make(root.get());
  g->alpha = 0.05f;
  box(g.get(), "faint", 100, 100, 100, 100, true);
  seen.clear();
  touch.dispatch(*root, TouchPhase::Began, 100, 100);
  EXPECT_EQ((std::vector<std::string>{"faint began"}), seen);
}

TEST_F(TouchTree, TheFocusHolderGetsTheRestOfTheTouchAndWhatItLeavesReachesListeners) {
  // Covers 0 to 600 both ways and consumes, so without the focus it would take the events at (400,
  // 400).
  auto below = box(root.get(), "below", 300, 300, 600, 600, true);
  auto b = RectShape::make(root.get(), 100, 100, 50, 50);
  // `b` is captured by reference: a copy of the shared pointer inside the box's own handler would
  // keep the box alive for good.
  b->setTouchHandler([&](const TouchEvent& e) {
    seen.push_back(std::string("button ") + toString(e.phase));
    EXPECT_EQ(e.target, b.get());
    // Checked on the later events as well: xStart stays where the touch began, though x has gone
    // to 400.
    EXPECT_EQ(e.xStart, 100);
    if (e.phase == TouchPhase::Began) touch.setFocus(b.get());
    // What the focus holder leaves goes straight to the listeners. "below" is not offered it,
    // though it lies under the point.
    return e.phase != TouchPhase::Moved;  // moves are left to the listeners
  });
  listen("screen");
  touch.dispatch(*root, TouchPhase::Began, 100, 100);
  touch.dispatch(*root, TouchPhase::Moved, 400, 400);  // far outside: still the button's
  touch.dispatch(*root, TouchPhase::Ended, 400, 400);
  EXPECT_EQ((std::vector<std::string>{"button began", "button moved", "screen moved", "button ended"}), seen);
  EXPECT_EQ(touch.focus(), nullptr);  // the focus ends with the touch
  seen.clear();
  touch.dispatch(*root, TouchPhase::Began, 400, 400);
  EXPECT_EQ((std::vector<std::string>{"below began"}), seen);
}

TEST_F(TouchTree, ADestroyedFocusHolderOrObjectBelowGetsNothing) {
  // The test's own pointer keeps the object in memory after removeSelf, so the dispatcher has to
  // notice the removal itself and cannot rely on the object having been freed.
  auto below = box(root.get(), "below", 100, 100, 100, 100, false);
  auto top = RectShape::make(root.get(), 100, 100, 100, 100);
  top->setTouchHandler([&](const TouchEvent& e) {
    seen.push_back(std::string("top ") + toString(e.phase));
    touch.setFocus(top.get());
    // Runs in the middle of a dispatch. "below" was under the point when the touch came in, yet
    // must not be called once the offer moves on.
    below->removeSelf();  // a handler that tears down what lies below
    return false;
  });
  listen("screen");
  touch.dispatch(*root, TouchPhase::Began, 100, 100);
  // The focus holder goes while the touch is still down, so the next move finds no object to take
  // it and reaches only the listener.
  top->removeSelf();
  touch.dispatch(*root, TouchPhase::Moved, 100, 100);
  EXPECT_EQ((std::vector<std::string>{"top began", "screen began", "screen moved"}), seen);
}

TEST_F(TouchTree, ListenersRunInOrderUntilOneConsumesAndDieWithTheirOwner) {
  auto owner = std::make_shared<int>(0);
  touch.addListener(
      [&](const TouchEvent& e) {
        seen.push_back(std::string("owned ") + toString(e.phase));
        return false;
      },
      owner);
  listen("first", true);
  listen("second");
  // Nothing in the tree lies at (5, 5), so the touch goes directly to the listeners.
  tap(5, 5);
  // "second" never appears, because "first" consumes both events before its turn.
  EXPECT_EQ((std::vector<std::string>{"owned began", "first began", "owned ended", "first ended"}), seen);
  owner.reset();
  seen.clear();
  tap(5, 5);
  EXPECT_EQ((std::vector<std::string>{"first began", "first ended"}), seen);
}

TEST_F(TouchTree, BlockingCancelsTheHeldTouchAndDropsTheRestOfIt) {
  auto b = RectShape::make(root.get(), 100, 100, 50, 50);
  b->setTouchHandler([&](const TouchEvent& e) {
    // The x goes into the entry so that the place given with the cancel can be checked too.
    seen.push_back(std::string("button ") + toString(e.phase) + " " + std::to_string(int(e.x)));
    if (e.phase == TouchPhase::Began) touch.setFocus(b.get());
    return true;
  });
  listen("screen");
  touch.dispatch(*root, TouchPhase::Began, 100, 100);
  touch.dispatch(*root, TouchPhase::Moved, 110, 100);
  // The cancel is sent to the focus holder with the last point it was given, 110. The move to 120
  // comes after the block and reaches nobody.
  touch.setBlocked(true);
  touch.dispatch(*root, TouchPhase::Moved, 120, 100);
  touch.setBlocked(false);
  touch.dispatch(*root, TouchPhase::Moved, 120, 100);  // the blocked touch's rest
  touch.dispatch(*root, TouchPhase::Ended, 120, 100);
  // Unblocking does not revive the old touch: its last move and its end reach neither the button
  // nor the screen listener.
  EXPECT_EQ((std::vector<std::string>{"button began 100", "button moved 110", "button cancelled 110"}), seen);
  seen.clear();
  tap(5, 5);  // a new touch goes through as usual
  EXPECT_EQ((std::vector<std::string>{"screen began", "screen ended"}), seen);
}

}  // namespace
