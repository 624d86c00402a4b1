// The whole of World 1 as a player meets it: from start-up on an empty documents directory
// through the menu, the carousel and the grid into level 1, each level won by its stored
// solution and left by Next, up to level 25, whose Next leads on to World 2's open page.
#include <gtest/gtest.h>

#include "LevelRun.h"
#include "game/Navigation.h"
#include "play/LevelHarness.h"
#include "game/menus/LevelGridScene.h"
#include "game/menus/LineColorScene.h"
#include "game/menus/WorldCarouselScene.h"

namespace {

TEST(WholeGame, WorldOneFromStartUpToTheCarouselsNextPage) {
  std::vector<playtest::Stroke> solutions[26];
  std::string missing;
  const nlohmann::json set = playtest::worldShapeSet(1);
  for (int n = 1; n <= 25; ++n) {
    try {
      for (const levelrun::Stroke& s : levelrun::readSolution(playtest::solutionPath(1, n)).strokes) {
        playtest::Stroke stroke;
        for (const levelrun::Point& p : s) stroke.push_back({p.x, p.y});
        solutions[n].push_back(stroke);
      }
    } catch (const std::exception&) {
    }
    if (solutions[n].empty() || !set.contains("lvl" + std::to_string(n))) missing += " " + std::to_string(n);
  }
  if (!missing.empty()) GTEST_SKIP() << "World 1 levels without terrain or solution yet:" << missing;

  playtest::Level shell(/*render=*/false, /*manualClock=*/false);
  shell.startToMenu();
  shell.tap(320, 480);  // play
  ASSERT_TRUE(shell.waitFor("mundos"));
  shell.tap(320, 440);  // World 1's picture
  ASSERT_TRUE(shell.waitFor("mundo1"));
  const engine::Vec2 tile = game::LevelGridScene::tileCentre(1);
  shell.tap(tile.x, tile.y);
  ASSERT_TRUE(shell.waitFor("loadscene"));

  for (int n = 1; n <= 25; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    const std::string name = game::levelSceneName(1, n);
    ASSERT_TRUE(shell.waitFor(name, 200)) << name << " never showed";
    if (n == 1) shell.closeEveryTutorialPage();
    ASSERT_EQ(shell.state(), game::PlayState::Drawing);
    for (const playtest::Stroke& s : solutions[n]) shell.drawStroke(s);
    shell.pressPlay();
    ASSERT_TRUE(shell.waitForState(game::PlayState::Captured, 25 * 30)) << "the ball never reached the black hole";
    EXPECT_EQ(shell.scene().starsCollected, 3);
    shell.waitForPanelEnd();
    nlohmann::json records = shell.readJson("M1.json");
    EXPECT_EQ(records[n - 1]["PN"], 1);
    EXPECT_EQ(records[n - 1]["S"], 3);
    shell.tap(*shell.scene().winNext);
  }

  // Level 25's Next: the loading screen, then the carousel sliding on to World 2's page.
  ASSERT_TRUE(shell.waitFor("loadscene", 30));
  ASSERT_TRUE(shell.waitFor("mundos", 200));
  shell.waitMs(250);
  auto* carousel = shell.scene<game::WorldCarouselScene>("mundos");
  ASSERT_NE(carousel, nullptr);
  EXPECT_EQ(game::actualWorld, 2);
  EXPECT_EQ(game::nextWorldOn, 0);
  EXPECT_FLOAT_EQ(carousel->mundosGrp->x, -500.f);
  EXPECT_EQ(carousel->totalStars, 75);
  EXPECT_TRUE(carousel->mundoImg[2]->hasTouchHandler()) << "World 2 opens at 35 stars";

  shell.goTo("mundo1");
  EXPECT_EQ(shell.scene<game::LevelGridScene>("mundo1")->header.white->text(), "75/75");

  shell.goTo("menu");
  shell.tap(320, 610);  // the line-colour button
  ASSERT_TRUE(shell.waitFor("linecolor"));
  auto* chooser = shell.scene<game::LineColorScene>("linecolor");
  EXPECT_EQ(chooser->totalStars, 75);
  for (int lc = 2; lc <= 4; ++lc) EXPECT_TRUE(chooser->swatches[lc]->hasTouchHandler()) << "colour " << lc;
  EXPECT_FALSE(chooser->swatches[5]->hasTouchHandler()) << "colour 5 opens at 80 stars";
}

}  // namespace
