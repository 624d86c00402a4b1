// The whole game as a player meets it: from start-up on an empty documents directory through
// the menu, the carousel and the grid into World 1's level 1, each level won by its stored
// solution (its strokes, Play, and the taps that fire a cannon) and left by Next, world after
// world. Level 25's Next leads to the carousel sliding on to the next world's page, which the
// stars won so far have opened; after World 4 that is the closing page. The test plays every
// world in turn as long as each of its 25 levels has terrain and a solution, and checks the
// carousel, the grids and the line colours where it stops.
#include <gtest/gtest.h>

#include "LevelRun.h"
#include "game/Navigation.h"
#include "game/menus/LevelGridScene.h"
#include "game/menus/LineColorScene.h"
#include "game/menus/WorldCarouselScene.h"
#include "play/LevelHarness.h"

namespace {

using levelrun::Solution;

/// The stored solutions of a world, or the levels that have none (or no terrain).
struct WorldSolutions {
  Solution level[26];
  std::string missing;
};

WorldSolutions readWorld(int world) {
  WorldSolutions w;
  const nlohmann::json set = playtest::worldShapeSet(world);
  for (int n = 1; n <= 25; ++n) {
    bool found = false;
    try {
      w.level[n] = levelrun::readSolution(playtest::solutionPath(world, n));
      found = !w.level[n].strokes.empty();
    } catch (const std::exception&) {
    }
    if (!found || !set.contains("lvl" + std::to_string(n))) w.missing += " " + std::to_string(n);
  }
  return w;
}

/// One level as the player wins it: strokes, Play, then each tap in its frame (the frame of
/// Play's release is frame 0; a tap is began in frame F and ended in F + 1).
void winLevel(playtest::Level& shell, const Solution& s) {
  for (const levelrun::Stroke& stroke : s.strokes) shell.drawStroke(stroke);
  shell.pressPlay();
  int frame = 0;
  for (const levelrun::Tap& t : s.taps) {
    shell.waitFrames(t.frame - 1 - frame);
    shell.touch(engine::TouchPhase::Began, t.x, t.y);
    shell.touch(engine::TouchPhase::Ended, t.x, t.y);
    frame = t.frame + 1;
  }
}

/// After world `done`'s level 25 and its Next: the carousel has slid on to the next page
/// (the next world's, or after World 4 the closing page), the stars won so far have opened
/// what they should on the carousel and the line-colour chooser. Ends back on the carousel,
/// on the same page.
void checkAfterWorld(playtest::Level& shell, int done) {
  SCOPED_TRACE("after world " + std::to_string(done));
  const int stars = 75 * done;
  ASSERT_TRUE(shell.waitFor("mundos", 200));
  shell.waitMs(250);
  auto* carousel = shell.scene<game::WorldCarouselScene>("mundos");
  ASSERT_NE(carousel, nullptr);
  EXPECT_EQ(game::actualWorld, done + 1);
  EXPECT_EQ(game::nextWorldOn, 0);
  EXPECT_FLOAT_EQ(carousel->mundosGrp->x, -500.f * done);
  EXPECT_EQ(carousel->totalStars, stars);
  const int opensAt[5] = {0, 0, 35, 120, 200};
  for (int w = 2; w <= 4; ++w)
    EXPECT_EQ(carousel->mundoImg[w]->hasTouchHandler(), stars >= opensAt[w])
        << "World " << w << " opens at " << opensAt[w] << " stars";

  shell.goTo("menu");
  shell.tap(320, 610);  // the line-colour button
  ASSERT_TRUE(shell.waitFor("linecolor"));
  auto* chooser = shell.scene<game::LineColorScene>("linecolor");
  EXPECT_EQ(chooser->totalStars, stars);
  for (int lc = 2; lc < static_cast<int>(game::LineColorScene::kThreshold.size()); ++lc)
    EXPECT_EQ(chooser->swatches[lc]->hasTouchHandler(), stars >= game::LineColorScene::kThreshold[lc])
        << "colour " << lc << " opens at " << game::LineColorScene::kThreshold[lc] << " stars";

  // Back to the carousel, which opens on the page it slid to.
  shell.goTo("mundos");
  shell.waitMs(250);
  EXPECT_FLOAT_EQ(shell.scene<game::WorldCarouselScene>("mundos")->mundosGrp->x, -500.f * done);
}

TEST(WholeGame, FromStartUpThroughEveryWorldThatIsBuilt) {
  std::vector<WorldSolutions> worlds;
  for (int w = 1; w <= 4; ++w) {
    worlds.push_back(readWorld(w));
    if (!worlds.back().missing.empty()) break;
  }
  const int played = worlds.back().missing.empty() ? static_cast<int>(worlds.size())
                                                   : static_cast<int>(worlds.size()) - 1;
  if (played == 0) GTEST_SKIP() << "World 1 levels without terrain or solution yet:" << worlds[0].missing;

  playtest::Level shell(/*render=*/false, /*manualClock=*/false);
  shell.startToMenu();
  shell.tap(320, 480);  // play
  ASSERT_TRUE(shell.waitFor("mundos"));
  shell.waitMs(250);

  for (int w = 1; w <= played; ++w) {
    SCOPED_TRACE("world " + std::to_string(w));
    // The carousel shows this world's page: its picture in the middle of the screen opens
    // the grid.
    shell.tap(320, 440);
    ASSERT_TRUE(shell.waitFor("mundo" + std::to_string(w))) << "World " << w << "'s grid never showed";
    const engine::Vec2 tile = game::LevelGridScene::tileCentre(1);
    shell.tap(tile.x, tile.y);
    ASSERT_TRUE(shell.waitFor("loadscene"));

    const std::string records = "M" + std::to_string(w) + ".json";
    for (int n = 1; n <= 25; ++n) {
      SCOPED_TRACE("level " + std::to_string(n));
      const std::string name = game::levelSceneName(w, n);
      ASSERT_TRUE(shell.waitFor(name, 200)) << name << " never showed";
      if (n == 1) shell.closeEveryTutorialPage();
      ASSERT_EQ(shell.state(), game::PlayState::Drawing);
      winLevel(shell, worlds[w - 1].level[n]);
      ASSERT_TRUE(shell.waitForState(game::PlayState::Captured, 25 * 30))
          << "the ball never reached the black hole";
      EXPECT_EQ(shell.scene().starsCollected, 3);
      shell.waitForPanelEnd();
      nlohmann::json saved = shell.readJson(records);
      EXPECT_EQ(saved[n - 1]["PN"], 1);
      EXPECT_EQ(saved[n - 1]["S"], 3);
      shell.tap(*shell.scene().winPanel->winNext);
    }
    // Level 25's Next: the loading screen, then the carousel on the next page.
    ASSERT_TRUE(shell.waitFor("loadscene", 30));
    checkAfterWorld(shell, w);
    if (HasFatalFailure()) return;
  }

  // Every grid played shows all its stars (a grid shown makes its world the carousel's page,
  // so these come last).
  for (int w = 1; w <= played; ++w) {
    shell.goTo("mundo" + std::to_string(w));
    EXPECT_EQ(shell.scene<game::LevelGridScene>("mundo" + std::to_string(w))->header.white->text(), "75/75");
  }
}

}  // namespace
