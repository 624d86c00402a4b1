// The level grids: which tiles open, their star strips, the header and the tap latch.
#include "ShellHarness.h"
#include "game/Navigation.h"
#include "game/menus/LevelGridScene.h"

namespace shelltest {
namespace {

using Grid = game::LevelGridScene;

// Fills a world's first records in level order as {passed, stars, P}; the rest stay as
// worldWithStars(0) made them.
json records(std::initializer_list<std::tuple<int, int, int>> firstLevels) {
  json a = Shell::worldWithStars(0);
  int i = 0;
  for (auto [pn, s, p] : firstLevels) a[i++] = {{"PN", pn}, {"S", s}, {"P", p}};
  return a;
}

// Record n - 1 decides whether tile n opens, and level 1 needs no record. In the third case
// records 1 and 3 are passed and record 2 is not, so levels 2 and 4 open while level 3 stays
// locked despite its own passed record.
TEST(LevelGrid, ALevelOpensWhenItsPredecessorWasPassed) {
  struct Case {
    const char* what;
    json file;
    std::vector<int> open;
  } cases[] = {
      {"empty progress", Shell::worldWithStars(0), {1}},
      {"passed without stars", records({{1, 0, 10000}}), {1, 2}},
      {"only the predecessor counts", records({{1, 3, 1}, {0, 0, 0}, {1, 2, 1}}), {1, 2, 4}},
      {"record 25 opens nothing", Shell::worldWithStars(75), {}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    Shell shell;
    shell.writeFile("M3.json", c.file.dump());
    shell.startAt("mundo3");
    auto* g = shell.scene<Grid>("mundo3");
    std::vector<int> open;
    for (int n = 1; n <= 25; ++n) {
      bool isOpen = g->tiles[n]->hasTouchHandler();
      if (isOpen) open.push_back(n);
      EXPECT_EQ(g->starStrips[n] != nullptr, isOpen) << n;
      if (!isOpen) {
        EXPECT_FLOAT_EQ(g->tiles[n]->alpha, 0.5f) << n;
      }
    }
    // An empty list stands for all 25 levels open: there is no level 26 for the last record to
    // open.
    if (c.open.empty()) {
      EXPECT_EQ(open.size(), 25u);
    } else {
      EXPECT_EQ(open, c.open);
    }
  }
}

TEST(LevelGrid, StripsShowTheStoredStarsAndTheHeaderTheirSum) {
  Shell shell;
  shell.writeFile("M1.json", records({{1, 0, 1}, {1, 1, 1}, {1, 2, 1}, {1, 3, 1}}).dump());
  shell.startAt("mundo1");
  auto* g = shell.scene<Grid>("mundo1");
  ASSERT_NE(g, nullptr);
  for (int n = 1; n <= 5; ++n) ASSERT_NE(g->starStrips[n], nullptr) << n;
  // A strip's frame is its stars plus one, so 0 to 3 stars give frames 1 to 4. Their sum, 6, goes
  // into the header out of 25 x 3 = 75.
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(g->starStrips[n]->frame(), n) << n;
  EXPECT_EQ(g->starStrips[5]->frame(), 1);
  EXPECT_EQ(g->header.white->text(), "6/75");
  EXPECT_FLOAT_EQ(g->header.dark2->y - g->header.white->y, 4);
  // Tiles stand five to a row, 113 apart across and 133 down from (96, 195): tile 25 is at 96 + 4
  // x 113 = 548 and 195 + 4 x 133 = 727.
  EXPECT_FLOAT_EQ(g->tiles[25]->x, 548);
  EXPECT_FLOAT_EQ(g->tiles[25]->y, 727);
  EXPECT_FLOAT_EQ(g->starStrips[2]->y, 195 - 45);
  EXPECT_FLOAT_EQ(g->tiles[7]->y, 328);
  EXPECT_EQ(g->starStrips[7], nullptr);
  EXPECT_EQ(game::actualWorld, 1);
}

TEST(LevelGrid, OnlyTheFirstTapStartsALevel) {
  Shell shell;
  shell.writeFile("M2.json", Shell::worldWithStars(6).dump());
  shell.startAt("mundo2");
  auto* g = shell.scene<Grid>("mundo2");
  // Two taps within one frame, before the fade can block touches.
  auto& rt = shell.rt();
  rt.queueTouch(engine::TouchPhase::Began, 96, 195);
  rt.queueTouch(engine::TouchPhase::Ended, 96, 195);
  rt.queueTouch(engine::TouchPhase::Began, 209, 195);
  rt.queueTouch(engine::TouchPhase::Ended, 209, 195);
  rt.frame();
  // The latch keeps the first level's number, so the tap on level 2 changes neither the target nor
  // the click count.
  EXPECT_EQ(g->levelChosen, 1);
  EXPECT_EQ(game::nextScene, "mundo2.lvls.lvl1");
  EXPECT_EQ(shell.clicks(), 1);
  ASSERT_TRUE(shell.waitFor("loadscene"));
  // World 2's levels are defined: the loading screen goes on to the level.
  ASSERT_TRUE(shell.waitFor("mundo2.lvls.lvl1"));
}

// A tile holds a press up to 45 from its centre: 195 + 45 = 240 still counts, 241 does not.
// Leaving ends the press for good, which is why each case slides back to the centre before
// lifting.
TEST(LevelGrid, APressThatLeavesTheTileStartsNothing) {
  struct Case {
    float toX, toY;
    bool starts;
  } cases[] = {{96, 241, false}, {142, 195, false}, {50, 195, false},
               {96, 240, true},  {141, 195, true}};
  for (auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.toX) + ", " + std::to_string(c.toY));
    Shell shell;
    shell.startAt("mundo1");
    shell.touch(engine::TouchPhase::Began, 96, 195);
    shell.touch(engine::TouchPhase::Moved, c.toX, c.toY);
    shell.touch(engine::TouchPhase::Moved, 96, 195);
    shell.touch(engine::TouchPhase::Ended, 96, 195);
    EXPECT_EQ(game::nextScene, c.starts ? "mundo1.lvls.lvl1" : "");
  }
}

TEST(LevelGrid, LockedTilesAndSilentOptions) {
  Shell shell;
  shell.writeOptions(0, 1, 1);
  shell.startAt("mundo4");
  shell.tap(209, 195);  // level 2, locked
  shell.frames(5);
  EXPECT_EQ(game::nextScene, "");
  EXPECT_EQ(shell.scenes().currentName(), "mundo4");
  shell.tap(96, 195);
  EXPECT_EQ(game::nextScene, "mundo4.lvls.lvl1");
  EXPECT_EQ(shell.clicks(), 0);
}

TEST(LevelGrid, BeforeItShowsItLoadsTheOtherMenusInAdvance) {
  Shell shell;
  shell.startAt("menu");
  // Removed first, so that a Loaded state below comes from the way to mundo2 and not from the
  // start of the menu.
  for (const char* s : {"mundos", "mundo1", "mundo3", "mundo4"}) shell.scenes().removeScene(s);
  shell.scenes().gotoScene("mundo2", {engine::Effect::Fade, 100});
  ASSERT_TRUE(shell.waitFor("mundo2"));
  for (const char* s : {"mundos", "mundo1", "mundo3", "mundo4"})
    EXPECT_EQ(shell.scenes().state(s), engine::SceneState::Loaded) << s;
  EXPECT_EQ(game::actualWorld, 2);
}

TEST(LevelGrid, ASaveIsSeenWhenTheGridComesBackThroughTheLoadingScreen) {
  Shell shell;
  shell.startAt("mundo1");
  // A level's win writes the world file, then returns through the loading screen.
  game::WorldRecords r{};
  r[0] = {1, 2, 21000};
  game::saveWorldRecords("M1.json", r);
  game::nextScene = "mundo1";
  shell.scenes().gotoScene("loadscene", {engine::Effect::Fade, 100});
  ASSERT_TRUE(shell.waitFor("loadscene"));
  ASSERT_TRUE(shell.waitFor("mundo1"));
  // Fetched after the return, since the grid may be a new object by then.
  auto* g = shell.scene<Grid>("mundo1");
  EXPECT_EQ(g->header.white->text(), "2/75");
  EXPECT_EQ(g->starStrips[1]->frame(), 3);
  EXPECT_TRUE(g->tiles[2]->hasTouchHandler());
  // The latch has to be clear again, or no level could be chosen on this visit.
  EXPECT_EQ(g->levelChosen, 0);
}

}  // namespace
}  // namespace shelltest
