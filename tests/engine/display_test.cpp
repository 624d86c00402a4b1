// The display tree: where objects end up on screen, how alpha goes down the tree, and what
// removing an object from the tree takes with it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/Display.h"
#include "engine/Renderer.h"
#include "engine/System.h"

using namespace engine;

namespace {

// Absolute path of an installed system font. The text tests that load it need the file at exactly
// this place.
const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Non-fatal checks, so all four edges are reported for a wrong rectangle and the caller's loop
// goes on to its next case; `what` tells the cases apart in the output. The tolerance absorbs
// float rounding from the sines, cosines and scales.
void expectRect(const Rect& r, float left, float top, float right, float bottom,
                const std::string& what) {
  constexpr float eps = 0.01f;
  EXPECT_NEAR(r.left, left, eps) << what;
  EXPECT_NEAR(r.top, top, eps) << what;
  EXPECT_NEAR(r.right, right, eps) << what;
  EXPECT_NEAR(r.bottom, bottom, eps) << what;
}

// Filled by position in the table below, so the order of the fields is part of the table's format:
// moving one shifts numbers silently, since nearly all of them are floats.
struct Placement {
  const char* what;
  // The group the rectangle sits in.
  float gx, gy, gRotation, gxScale, gyScale;
  // The rectangle itself.
  float x, y, w, h, rotation, xScale, yScale, anchorX, anchorY;
  // Axis-aligned and in screen units, listed as left, top, right, bottom.
  Rect expected;
};

}  // namespace

TEST(DisplayBounds, RectanglesAfterEveryTransform) {
  // About 70.71, so the square turned by 45 degrees around (200, 300) spans roughly 129.29 to
  // 270.71 across.
  const float d = 50 * std::sqrt(2.f);  // half the diagonal of a 100 x 100 square
  // The rows pin the order scale, then turn, then move. In the turned and stretched group the
  // child's offset (5, 0) is scaled to (10, 0), turned to (0, 10) and moved to (100, 60). Its 10 x
  // 10 box is stretched to 20 along the group's x, which now points down, giving {95, 50, 105,
  // 70}.
  const Placement cases[] = {
      {"centred anchor", 0, 0, 0, 1, 1, 200, 300, 100, 50, 0, 1, 1, 0.5f, 0.5f, {150, 275, 250, 325}},
      {"top-left anchor", 0, 0, 0, 1, 1, 200, 300, 100, 50, 0, 1, 1, 0, 0, {200, 300, 300, 350}},
      {"bottom-right anchor", 0, 0, 0, 1, 1, 200, 300, 100, 50, 0, 1, 1, 1, 1, {100, 250, 200, 300}},
      {"quarter turn", 0, 0, 0, 1, 1, 200, 300, 100, 50, 90, 1, 1, 0.5f, 0.5f, {175, 250, 225, 350}},
      {"turns are not wrapped", 0, 0, 0, 1, 1, 200, 300, 100, 50, 450, 1, 1, 0.5f, 0.5f, {175, 250, 225, 350}},
      {"eighth turn", 0, 0, 0, 1, 1, 200, 300, 100, 100, 45, 1, 1, 0.5f, 0.5f,
       {200 - d, 300 - d, 200 + d, 300 + d}},
      {"scaled unevenly", 0, 0, 0, 1, 1, 200, 300, 100, 50, 0, 2, 0.5f, 0.5f, 0.5f, {100, 287.5f, 300, 312.5f}},
      {"top-left anchor turned clockwise hangs down-left", 0, 0, 0, 1, 1, 200, 300, 100, 50, 90, 1, 1, 0, 0,
       {150, 300, 200, 400}},
      {"moved group", 100, 50, 0, 1, 1, 10, 20, 10, 10, 0, 1, 1, 0.5f, 0.5f, {105, 65, 115, 75}},
      // Group turned clockwise and stretched along its own x: the child's x offset goes down.
      {"turned and stretched group", 100, 50, 90, 2, 1, 5, 0, 10, 10, 0, 1, 1, 0.5f, 0.5f, {95, 50, 105, 70}},
      {"scaled group scales the child's offset", 0, 0, 0, 3, 3, 10, 10, 2, 2, 0, 1, 1, 0.5f, 0.5f, {27, 27, 33, 33}},
  };
  for (const auto& c : cases) {
    auto root = Group::make();
    auto g = Group::make(root.get());
    g->x = c.gx;
    g->y = c.gy;
    g->rotation = c.gRotation;
    g->xScale = c.gxScale;
    g->yScale = c.gyScale;
    auto r = RectShape::make(g.get(), c.x, c.y, c.w, c.h);
    // Turn, scale and anchor are set after the object is made, so the bounds asked for below have
    // to follow the current fields and not the values at creation.
    r->rotation = c.rotation;
    r->xScale = c.xScale;
    r->yScale = c.yScale;
    r->anchorX = c.anchorX;
    r->anchorY = c.anchorY;
    expectRect(r->contentBounds(), c.expected.left, c.expected.top, c.expected.right,
               c.expected.bottom, c.what);
  }
}

TEST(DisplayBounds, PointsInAnObjectsOwnUnits) {
  auto root = Group::make();
  auto g = Group::make(root.get());
  g->x = 100;
  g->y = 200;
  g->rotation = 90;
  auto img = Image::make(g.get(), "x.png", 40, 20);
  img->x = 10;
  img->xScale = 2;
  // (10, 0) in the picture is 20 units along the group's x, which points down.
  const Vec2 p = img->localToContent(10, 0);
  EXPECT_NEAR(p.x, 100, 1e-3);
  // 200 is the group's y, 10 the picture's own x and 20 the local 10 doubled by xScale. All of it
  // lands in y because of the quarter turn, which is why x stays at 100.
  EXPECT_NEAR(p.y, 200 + 10 + 20, 1e-3);
  // An object's local (0, 0) is its own position, whatever its turn.
  const Vec2 o = g->localToContent(0, 0);
  EXPECT_NEAR(o.x, 100, 1e-3);
  EXPECT_NEAR(o.y, 200, 1e-3);
}

TEST(DisplayBounds, GroupsUniteTheirVisibleChildren) {
  auto root = Group::make();
  auto g = Group::make(root.get());
  g->x = 10;
  auto a = RectShape::make(g.get(), 0, 0, 20, 20);
  auto b = Circle::make(g.get(), 100, 50, 5);
  auto hidden = RectShape::make(g.get(), 1000, 1000, 10, 10);
  hidden->isVisible = false;
  // With the group at x = 10, the square covers 0..20 by -10..10 and the circle 105..115 by
  // 45..55. Had the hidden square counted, the right edge would be 1015.
  expectRect(g->contentBounds(), 0, -10, 115, 55, "two visible children");

  // A group inside a group contributes its own children's union.
  auto inner = Group::make(g.get());
  inner->y = -100;
  // The returned pointer is dropped on purpose: the parent group keeps the child alive. It covers
  // 9..11 by -101..-99, so only the top edge of the union changes.
  RectShape::make(inner.get(), 0, 0, 2, 2);
  expectRect(g->contentBounds(), 0, -101, 115, 55, "nested group");

  auto empty = Group::make(root.get());
  empty->x = 30;
  empty->y = 40;
  // A group with nothing in it has a zero-sized rectangle at its own place, not one at the
  // screen's origin.
  expectRect(empty->contentBounds(), 30, 40, 30, 40, "empty group is its origin");
}

TEST(DisplayBounds, LinesCoverTheirPointsAndHalfTheirWidth) {
  auto root = Group::make();
  auto line = Line::make(root.get(), {0, 0}, {100, 0}, 10);
  line->append({100, 50});
  line->x = 10;
  line->y = 20;
  line->anchorX = 0;  // a line's anchor is ignored: its origin is (x, y)
  // The points shifted by (10, 20) span 10..110 by 20..70; half of the width 10 is then added on
  // each side.
  expectRect(line->contentBounds(), 5, 15, 115, 75, "polyline");
  ASSERT_EQ(line->points().size(), 3u);
}

// The effective alpha is the product of the alphas from the root to the object, for example 0.5 *
// 1 * 0.8 = 0.4. Visibility acts as a factor of zero, so the hidden rows expect 0 although their
// alphas are all 1.
TEST(DisplayAlpha, MultipliesDownAndStopsAtAnyHiddenAncestor) {
  struct Case {
    const char* what;
    float rootAlpha, groupAlpha, childAlpha;
    bool groupVisible, childVisible;
    float expected;
  };
  const Case cases[] = {
      {"all opaque", 1, 1, 1, true, true, 1},
      {"halves multiply", 1, 0.5f, 0.5f, true, true, 0.25f},
      {"root counts too", 0.5f, 1, 0.8f, true, true, 0.4f},
      {"group at zero", 1, 0, 1, true, true, 0},
      {"hidden group", 1, 1, 1, false, true, 0},
      {"hidden child", 1, 1, 1, true, false, 0},
  };
  for (const auto& c : cases) {
    auto root = Group::make();
    root->alpha = c.rootAlpha;
    auto g = Group::make(root.get());
    g->alpha = c.groupAlpha;
    g->isVisible = c.groupVisible;
    auto r = RectShape::make(g.get(), 0, 0, 1, 1);
    r->alpha = c.childAlpha;
    r->isVisible = c.childVisible;
    EXPECT_NEAR(r->effectiveAlpha(), c.expected, 1e-6) << c.what;
  }
}

namespace {
/// A group that counts how often it was destroyed.
class CountingGroup : public Group {
 public:
  int destroyedCount = 0;

 protected:
  void onDestroy() override {
    ++destroyedCount;
    // Handing on to the base keeps the group's normal teardown running; the override only adds the
    // count.
    Group::onDestroy();
  }
};
}  // namespace

// The test's own shared pointers keep the removed objects in memory, so their state can still be
// read. Being destroyed is thus a state of the object, separate from its memory being freed.
TEST(DisplayRemoval, RemovingAGroupDestroysItsWholeSubtree) {
  auto root = Group::make();
  auto g = Group::make(root.get());
  auto inner = Group::make(g.get());
  auto pic = Image::make(inner.get(), "x.png", 10, 10);
  auto sibling = RectShape::make(root.get(), 0, 0, 1, 1);
  pic->setTouchHandler([](const TouchEvent&) { return true; });
  g->setTouchHandler([](const TouchEvent&) { return true; });
  // Taken before the removal. These tokens must expire when the object is destroyed, even while
  // someone still holds the object itself.
  std::weak_ptr<void> lives[] = {g->lifetime(), inner->lifetime(), pic->lifetime()};

  g->removeSelf();

  EXPECT_EQ(root->numChildren(), 1u);
  // The sibling moves down to index 0 once the group before it is gone.
  EXPECT_EQ(root->child(0), sibling);
  for (DisplayObject* o : {static_cast<DisplayObject*>(g.get()), static_cast<DisplayObject*>(inner.get()),
                           static_cast<DisplayObject*>(pic.get())}) {
    EXPECT_TRUE(o->destroyed());
    EXPECT_FALSE(o->hasTouchHandler());
    EXPECT_EQ(o->body(), nullptr);
  }
  for (auto& life : lives) EXPECT_TRUE(life.expired());
  EXPECT_EQ(g->parent(), nullptr);
  EXPECT_EQ(g->numChildren(), 0u);
  EXPECT_FALSE(sibling->destroyed());
  EXPECT_FALSE(sibling->lifetime().expired());
}

TEST(DisplayRemoval, AnObjectIsDestroyedOnceWhateverRemovesIt) {
  auto root = Group::make();
  auto g = std::make_shared<CountingGroup>();
  root->insert(g);
  auto child = std::make_shared<CountingGroup>();
  g->insert(child);

  root->clear();       // destroys g and, first, its child
  g->removeSelf();     // already gone: nothing happens
  child->removeSelf();
  // One count each after two removals: `clear` did the work and the later `removeSelf` calls added
  // nothing.
  EXPECT_EQ(g->destroyedCount, 1);
  EXPECT_EQ(child->destroyedCount, 1);
  EXPECT_EQ(root->numChildren(), 0u);

  // A destroyed object cannot come back into the tree.
  root->insert(g);
  EXPECT_EQ(root->numChildren(), 0u);
}

TEST(DisplayRemoval, HandlersThatHoldTheirObjectDoNotKeepItAlive) {
  auto root = Group::make();
  std::weak_ptr<DisplayObject> watch;
  {
    auto button = Image::make(root.get(), "button.png", 10, 10);
    // The handler captures a shared pointer to the object that stores it, a cycle that would never
    // free itself. Removal has to drop the handler to break it.
    button->setTouchHandler([button](const TouchEvent&) { return button->alpha > 0; });
    watch = button;
    button->removeSelf();
  }
  // The local pointer ended with the block, so anything still alive here would be held by its own
  // handler.
  EXPECT_TRUE(watch.expired());
}

// No removal call is made here: the last pointer to the group simply goes away. A child held
// elsewhere must still end up destroyed and with its parent cleared, or it would point at a freed
// group.
TEST(DisplayRemoval, ADroppedGroupStillDestroysItsChildren) {
  std::shared_ptr<RectShape> kept;
  std::weak_ptr<void> life;
  {
    auto g = Group::make();
    kept = RectShape::make(g.get(), 0, 0, 1, 1);
    life = kept->lifetime();
  }
  EXPECT_TRUE(kept->destroyed());
  EXPECT_TRUE(life.expired());
  EXPECT_EQ(kept->parent(), nullptr);
}

TEST(DisplayInsert, MovesAChildBetweenAndWithinGroups) {
  auto root = Group::make();
  auto g1 = Group::make(root.get());
  auto g2 = Group::make(root.get());
  auto a = RectShape::make(g1.get(), 0, 0, 1, 1);
  auto b = RectShape::make(g2.get(), 0, 0, 1, 1);
  auto c = RectShape::make(g2.get(), 0, 0, 1, 1);

  g2->insert(a);  // from another group: moved, not destroyed
  EXPECT_EQ(g1->numChildren(), 0u);
  ASSERT_EQ(g2->numChildren(), 3u);
  EXPECT_EQ(a->parent(), g2.get());
  EXPECT_FALSE(a->destroyed());
  EXPECT_EQ(g2->child(2), a);

  auto order = [&] {
    std::string s;
    // Spells the children from bottom to top, one letter for each.
    for (auto& ch : g2->children()) s += ch == a ? 'a' : ch == b ? 'b' : 'c';
    return s;
  };
  EXPECT_EQ(order(), "bca");
  g2->insert(0, a);
  EXPECT_EQ(order(), "abc");
  // The child is taken out first: "abc" becomes "bc", and index 2 then gives "bca". Counting the
  // index before the removal would give "bac".
  g2->insert(2, a);  // the index is where the child ends up
  EXPECT_EQ(order(), "bca");
  g2->insert(b);     // already here: goes to the top
  EXPECT_EQ(order(), "cab");
  g2->insert(99, c); // past the end: the top
  EXPECT_EQ(order(), "abc");

  // Detach hands the child back alive; inserting a group into its own subtree is refused.
  auto detached = g2->detach(b.get());
  EXPECT_EQ(detached, b);
  EXPECT_EQ(b->parent(), nullptr);
  EXPECT_FALSE(b->destroyed());
  // The second call finds no such child and returns null.
  EXPECT_EQ(g2->detach(b.get()), nullptr);
  auto inner = Group::make(g2.get());
  // Accepting this would make the two groups own each other; the refusal leaves both where they
  // were.
  inner->insert(g2);
  EXPECT_EQ(g2->parent(), root.get());
  EXPECT_EQ(inner->numChildren(), 0u);
}

TEST(DisplaySprite, FramesCountFromOneAndAreClamped) {
  auto sprite = Sprite::make(nullptr, "sheet.png", 32, 32, 4);
  // Pairs of the frame asked for and the frame shown: with 4 frames, 5 gives 4, and 0 or -7 gives
  // 1.
  const std::pair<int, int> cases[] = {{1, 1}, {3, 3}, {4, 4}, {5, 4}, {0, 1}, {-7, 1}};
  for (auto [asked, shown] : cases) {
    sprite->setFrame(asked);
    EXPECT_EQ(sprite->frame(), shown) << "asked " << asked;
  }
  // A frame count of 0 is raised to 1, so there is always a frame to show.
  auto single = Sprite::make(nullptr, "sheet.png", 32, 32, 0);
  EXPECT_EQ(single->frameCount(), 1);
  single->setFrame(2);
  EXPECT_EQ(single->frame(), 1);
}

TEST(DisplayText, MeasuredWithTheFontTable) {
  Fonts fonts;
  ASSERT_TRUE(fonts.add("sans", kDejaVu));
  // Text is measured through this shared pointer to a local table, so it must be reset before the
  // table goes out of scope.
  setTextFonts(&fonts);
  auto wide = Text::make(nullptr, "WWWW", "sans", 30);
  auto narrow = Text::make(nullptr, "iiii", "sans", 30);
  auto big = Text::make(nullptr, "WWWW", "sans", 60);
  EXPECT_GT(narrow->textWidth(), 0);
  EXPECT_GT(wide->textWidth(), 2 * narrow->textWidth());
  // Twice the size gives about twice the width; the slack leaves room for rounding in glyph
  // widths.
  EXPECT_NEAR(big->textWidth() / wide->textWidth(), 2.0, 0.05);
  EXPECT_EQ(wide->width(), wide->textWidth());
  EXPECT_NEAR(wide->height(), fonts.lineHeight("sans", 30), 1e-4);
  EXPECT_GT(wide->height(), 30);
  EXPECT_LT(wide->height(), 45);

  // A new text is measured again; a box width is the text's width.
  const float before = narrow->textWidth();
  narrow->setText("iiiiiiii");
  EXPECT_NEAR(narrow->textWidth(), 2 * before, 0.05 * before);
  auto boxed = Text::make(nullptr, "Hi", "sans", 30, 300, Align::Center);
  EXPECT_EQ(boxed->width(), 300);
  boxed->x = 320;
  boxed->y = 100;
  const Rect r = boxed->contentBounds();
  // The default anchor is the centre, so the box of 300 reaches 150 to each side of x = 320,
  // however short the text in it is.
  EXPECT_NEAR(r.left, 170, 1e-3);
  EXPECT_NEAR(r.right, 470, 1e-3);

  // With no font to measure by, a width is still estimated from the characters.
  setTextFonts(nullptr);
  auto unknown = Text::make(nullptr, "abc", "sans", 20);
  EXPECT_GT(unknown->textWidth(), 0);
}

TEST(DisplayText, FontTableRefusesMissingFiles) {
  Fonts fonts;
  // Emptied first so that the entry looked at below comes from this test's own failed call.
  loggedProblems().clear();
  EXPECT_FALSE(fonts.add("Hand", "/nonexistent/Hand.ttf"));
  EXPECT_FALSE(fonts.has("Hand"));
  // Fatal, because `back()` on an empty list is undefined.
  ASSERT_FALSE(loggedProblems().empty());
  EXPECT_NE(loggedProblems().back().find("/nonexistent/Hand.ttf"), std::string::npos);
  // The table itself gives 0 for a name it does not know; the estimate for a missing font belongs
  // to the text object.
  EXPECT_EQ(fonts.measure("Hand", 20, "abc"), 0);
  // A failed attempt does not block the name: it can be added later with a file that exists.
  EXPECT_TRUE(fonts.add("Hand", kDejaVu));
  EXPECT_EQ(fonts.fileOf("Hand"), kDejaVu);
}
