// The world carousel: locks by stars in total, the drag and its snap, the slide on.
#include <SDL.h>
#include <SDL_image.h>

#include "ShellHarness.h"
#include "game/Navigation.h"
#include "game/menus/WorldCarouselScene.h"

namespace shelltest {
namespace {

using Carousel = game::WorldCarouselScene;

// The label is made of three stacked texts and the white one is drawn last, so it comes third from
// collectTexts. With another number of texts the result is "?", which fails the caller's
// comparison instead of reading past the end.
std::string whiteTextOf(engine::Group& grp) {
  std::vector<engine::Text*> texts;
  collectTexts(grp, texts);
  return texts.size() == 3 ? texts[2]->text() : "?";
}

TEST(Carousel, SnapPicksTheNearestPageHalvesUpClampedToTheStrip) {
  struct Case {
    float x;
    int page;
  } cases[] = {{0, 0},     {-249, 0},   {-250, 1},  {-251, 1},    {-749, 1}, {-750, 2},
               {400, 0},   {-1999, 4},  {-2249, 4}, {-2600, 4},   {-5000, 4}, {-1250, 3},
               {-1249.9f, 2}, {-3e38f, 4}, {3e38f, 0}, {-INFINITY, 4}, {INFINITY, 0},
               {NAN, 0}};
  for (auto& c : cases) EXPECT_EQ(Carousel::snapIndex(c.x), c.page) << c.x;
}

TEST(Carousel, WorldsOpenAtTheirStarThresholds) {
  struct Case {
    int stars, world;
    bool open;
  } cases[] = {{34, 2, false}, {35, 2, true},  {119, 3, false},
               {120, 3, true}, {199, 4, false}, {200, 4, true}};
  // Each threshold is tried one star short and exactly met. The progress has to be on disk before
  // the carousel is built, hence a new shell for each case.
  for (auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.stars) + " stars, world " + std::to_string(c.world));
    Shell shell;
    shell.writeProgress(c.stars);
    shell.startAt("mundos");
    auto* m = shell.scene<Carousel>("mundos");
    EXPECT_EQ(m->totalStars, c.stars);
    EXPECT_EQ(m->header.white->text(), std::to_string(c.stars));
    EXPECT_EQ(m->mundoImg[c.world]->hasTouchHandler(), c.open);
    EXPECT_TRUE(m->mundoImg[1]->hasTouchHandler());
    std::string label = whiteTextOf(*m->totalStarsGrp[c.world]);
    // An open world shows its own stars, a locked one its price. writeProgress fills World 1
    // first, so 35 stars leave World 2 open with "0/75", while 34 leave it locked with "35".
    if (c.open)
      EXPECT_EQ(label, std::to_string(m->worldStars[c.world]) + "/75");
    else
      EXPECT_EQ(label, std::to_string(game::worldDefinition(c.world).unlockStars));
  }
}

TEST(Carousel, EmptyProgressShowsNoughtAndThreeLocks) {
  // No progress is written here, so the sums come from a first start.
  Shell shell;
  shell.startAt("mundos");
  auto* m = shell.scene<Carousel>("mundos");
  EXPECT_EQ(m->header.white->text(), "0");
  EXPECT_EQ(whiteTextOf(*m->totalStarsGrp[1]), "0/75");
  EXPECT_EQ(whiteTextOf(*m->totalStarsGrp[2]), "35");
  EXPECT_EQ(whiteTextOf(*m->totalStarsGrp[3]), "120");
  EXPECT_EQ(whiteTextOf(*m->totalStarsGrp[4]), "200");
  EXPECT_FALSE(m->mundoCSImg->hasTouchHandler());
}

// An open world's label ("75/75" at its widest, white at size 70 over copies 2 units off)
// stands on the world's picture: where its figures' ink lies, plus a margin, the picture
// must be one calm dark field, clear of the planet's edge and of anything drawn on it.
TEST(Carousel, OpenWorldsLabelsStandOnACalmDarkFieldOfTheirPictures) {
  Shell shell;
  // 300 is 4 * 75, which opens all four worlds and gives each label its widest text.
  shell.writeProgress(300);
  shell.startAt("mundos");
  auto* m = shell.scene<Carousel>("mundos");
  for (int w = 1; w <= 4; ++w) {
    std::vector<engine::Text*> texts;
    collectTexts(*m->totalStarsGrp[w], texts);
    ASSERT_EQ(texts.size(), 3u);
    ASSERT_EQ(texts[2]->text(), "75/75");
    const engine::Rect text = texts[2]->contentBounds();
    const engine::Rect pic = m->mundoImg[w]->contentBounds();
    // the figures' ink: the text's advance, the copies' 2 units, and the digits' height
    const float cy = (text.top + text.bottom) / 2, half = 0.38f * 70;
    const float margin = 6;
    // The height comes from the figures and not from the text's box: 0.38 * 70 = 26.6, plus the
    // margin of 6, makes 32.6 units above and below the centre. Sideways the box grows by 2 + 6 =
    // 8 on each side.
    const engine::Rect ink{text.left - 2 - margin, cy - half - margin, text.right + 2 + margin,
                           cy + half + margin};
    // Both resolutions are separate files, so each has to pass by itself.
    for (const std::string suffix : {".png", "@2x.png"}) {
      const std::string file = std::string(ENGINE_DEFAULT_ASSETS_DIR) + "/images/mundos/m" + std::to_string(w) + suffix;
      SCOPED_TRACE(file);
      SDL_Surface* raw = IMG_Load(file.c_str());
      ASSERT_NE(raw, nullptr);
      // RGBA32 puts the bytes in the order red, green, blue, alpha on every platform; the indices
      // 0 to 3 used below depend on that.
      SDL_Surface* px = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(raw);
      // File pixels per screen unit, taken from the width and used for the height too.
      const float scale = px->w / (pic.right - pic.left);
      // Rows are pitch bytes apart, which may be more than 4 * w, so the row offset must not be
      // worked out from the width.
      auto at = [&](int x, int y) { return static_cast<uint8_t*>(px->pixels) + y * px->pitch + 4 * x; };
      const int x0 = int((ink.left - pic.left) * scale), x1 = int((ink.right - pic.left) * scale);
      const int y0 = int((ink.top - pic.top) * scale), y1 = int((ink.bottom - pic.top) * scale);
      // The lambda above checks no bounds, so this has to stop the test before the first pixel is
      // read. x1 and y1 may equal the size because the loops end before them.
      ASSERT_TRUE(x0 >= 0 && y0 >= 0 && x1 <= px->w && y1 <= px->h) << "the label leaves the picture";
      // the field's colour: the middle of the label's place
      const uint8_t* mid = at((x0 + x1) / 2, (y0 + y1) / 2);
      const int field[3] = {mid[0], mid[1], mid[2]};
      // Turns an sRGB byte into linear light, which the luminance weights below need.
      auto lin = [](int c) {
        const double v = c / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
      };
      const double lum = 0.2126 * lin(field[0]) + 0.7152 * lin(field[1]) + 0.0722 * lin(field[2]);
      // The contrast ratio of the web accessibility guidelines, with white as luminance 1. At
      // least 4.5 means that the field's luminance may be at most 1.05 / 4.5 - 0.05, about 0.183.
      EXPECT_GE(1.05 / (lum + 0.05), 4.5) << "white figures on a light field";
      int off = 0;
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
          const uint8_t* p = at(x, y);
          // A pixel is off when it is not fully opaque or when one channel is more than 40 away
          // from the middle pixel: beside a 20, 60 still passes and 61 does not. A single such
          // pixel fails the picture.
          bool differs = p[3] != 255;
          for (int c = 0; c < 3; ++c) differs = differs || std::abs(p[c] - field[c]) > 40;
          off += differs;
        }
      EXPECT_EQ(off, 0) << "the field under the label is not calm (an edge, an outline or a mark)";
      SDL_FreeSurface(px);
    }
  }
}

// Page p starts at -500 * (p - 1). From page 3, a drag of 260 ends at -740, which is nearest to
// -500, so frame 2; a drag of 240 ends at -760 and returns to -1000, frame 3. Drags past either
// end come back to the end page.
TEST(Carousel, ADragFollowsTheFingerAndTheReleaseSnaps) {
  struct Case {
    int startPage;
    float dx;
    float endX;
    int frame;
  } cases[] = {
      {1, -249, 0, 1},     {1, -250, -500, 2},  {1, 300, 0, 1},       {5, -300, -2000, 5},
      {3, 260, -500, 2},   {3, 240, -1000, 3},  {2, -1000, -1500, 4}, {1, -3000, -2000, 5},
  };
  for (auto& c : cases) {
    SCOPED_TRACE("page " + std::to_string(c.startPage) + " dragged " + std::to_string(c.dx));
    Shell shell;
    shell.writeProgress(300);
    game::actualWorld = c.startPage;  // start-up sets it to 1 ...
    shell.start();
    game::actualWorld = c.startPage;  // ... so the carousel opens here
    ASSERT_TRUE(shell.waitFor("menu"));
    shell.tap(320, 480);
    ASSERT_TRUE(shell.waitFor("mundos"));
    auto* m = shell.scene<Carousel>("mundos");
    float x0 = m->mundosGrp->x;
    ASSERT_FLOAT_EQ(x0, -500.f * (c.startPage - 1));
    // Counted after the menu's play button was tapped, so that its click does not enter the
    // comparison at the end.
    int clicks = shell.clicks();
    // Across the world picture: it gives the tap up, the pages follow.
    shell.touch(engine::TouchPhase::Began, 320, 600);
    // Half the way first, to see the strip move while the finger is still down and not only at the
    // release.
    shell.touch(engine::TouchPhase::Moved, 320 + c.dx / 2, 600);
    EXPECT_FLOAT_EQ(m->mundosGrp->x, x0 + c.dx / 2);
    shell.touch(engine::TouchPhase::Moved, 320 + c.dx, 600);
    shell.touch(engine::TouchPhase::Ended, 320 + c.dx, 600);
    shell.waitMs(250);
    EXPECT_FLOAT_EQ(m->mundosGrp->x, c.endX);
    EXPECT_EQ(m->scrollReference->frame(), c.frame);
    EXPECT_EQ(game::actualWorld, c.startPage) << "the drag leaves actualWorld alone";
    EXPECT_EQ(shell.scenes().currentName(), "mundos");
    EXPECT_EQ(shell.clicks(), clicks);
  }
}

TEST(Carousel, TapsEnterOpenWorldsOnlyAndTheGridsBackButtonReturnsToItsPage) {
  Shell shell;
  // 40 stars lie between the prices of World 2 (35) and World 3 (120).
  shell.writeProgress(40);
  shell.startToMenu();
  shell.tap(320, 480);
  ASSERT_TRUE(shell.waitFor("mundos"));
  // Page 3: World 3 is locked at 40 stars; its picture takes no tap and makes no sound.
  shell.drag(500, 300, -500, 300, 4);
  shell.waitMs(250);
  ASSERT_FLOAT_EQ(shell.scene<Carousel>("mundos")->mundosGrp->x, -1000);
  int clicks = shell.clicks();
  shell.tap(320, 440);
  shell.frames(10);
  EXPECT_EQ(shell.clicks(), clicks);
  EXPECT_EQ(shell.scenes().currentName(), "mundos");
  // Back on page 2: World 2 opens with a click.
  shell.drag(100, 300, 600, 300, 4);
  shell.waitMs(250);
  EXPECT_FLOAT_EQ(shell.scene<Carousel>("mundos")->mundosGrp->x, -500);
  shell.tap(320, 440);
  EXPECT_EQ(shell.clicks(), clicks + 1);
  ASSERT_TRUE(shell.waitFor("mundo2"));
  EXPECT_EQ(game::actualWorld, 2);
  // The pointer is used again after the grid and the menu have shown, which holds only as long as
  // neither of them removes the carousel.
  auto* m = shell.scene<Carousel>("mundos");
  shell.tap(90, 880);
  ASSERT_TRUE(shell.waitFor("mundos"));

  EXPECT_FLOAT_EQ(m->mundosGrp->x, -500);
  EXPECT_EQ(m->scrollReference->frame(), 2);
  // Leaving by the back button and coming back opens on actualWorld's page.
  shell.drag(600, 300, 100, 300, 4);
  shell.waitMs(250);
  shell.tap(90, 880);
  ASSERT_TRUE(shell.waitFor("menu"));
  shell.tap(320, 480);
  ASSERT_TRUE(shell.waitFor("mundos"));
  // The drag had left the strip on page 3, but actualWorld is still 2 from entering that world,
  // and the carousel opens by actualWorld.
  EXPECT_FLOAT_EQ(m->mundosGrp->x, -500);
}

// With 20 stars the slide still goes to World 2, although its picture stays locked. From World 4
// it goes to the fifth, closing page, at -2000.
TEST(Carousel, AfterALastLevelItSlidesOnByOnePage) {
  struct Case {
    int from;
    int stars;
  } cases[] = {{1, 20}, {4, 300}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.from);
    Shell shell;
    shell.writeProgress(c.stars);
    shell.startAt("menu");
    // What the win panel's Next does at a level 25.
    game::actualWorld = c.from;
    game::nextScene = "mundos";
    game::nextWorldOn = 1;
    shell.scenes().gotoScene("loadscene", {engine::Effect::CrossFade, 100});
    ASSERT_TRUE(shell.waitFor("mundos"));
    auto* m = shell.scene<Carousel>("mundos");
    EXPECT_EQ(game::actualWorld, c.from + 1);
    EXPECT_EQ(game::nextWorldOn, 0);
    EXPECT_EQ(m->scrollReference->frame(), c.from + 1) << "the indicator moves as the slide begins";
    shell.waitMs(250);
    EXPECT_FLOAT_EQ(m->mundosGrp->x, -500.f * c.from);
    // The closing page is no world, so there is no lock to check after World 4.
    if (c.from + 1 <= 4) {
      EXPECT_EQ(m->mundoImg[c.from + 1]->hasTouchHandler(),
                Carousel::isOpen(c.from + 1, c.stars));
    }
  }
}

}  // namespace
}  // namespace shelltest
