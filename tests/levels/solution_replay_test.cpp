// Every World 1 level is won by its stored solution through the real level scene: the
// strokes drawn with touches on the draw area, a press of Play, the capture with all three
// stars, and the record saved as the win panel shows it. No level is won with no stroke.
#include <gtest/gtest.h>

#include "LevelHarness.h"

namespace {

using leveltest::LevelPlayer;

struct Played {
  bool captured = false;
  int stars = 0;
};

Played playLevel(shelltest::Shell& shell, int level, const leveltest::StrokeSet& strokes) {
  shell.rt().system().setClock(std::make_shared<leveltest::VirtualClock>(shell.rt()));
  const std::string name = game::levelSceneName(1, level);
  shell.start({name, ""});
  EXPECT_TRUE(shell.waitFor(name)) << name << " never showed";
  LevelPlayer player(shell);
  if (!player.scene()) return {};
  player.closeTutorial();
  EXPECT_EQ(player.scene()->playState, game::PlayState::Drawing);
  player.drawStrokes(strokes);
  EXPECT_EQ(player.scene()->strokes.size(), strokes.size());
  player.pressPlay();
  Played p;
  p.captured = player.waitForCapture();
  p.stars = player.scene()->starsCollected;
  return p;
}

class SolutionReplay : public ::testing::TestWithParam<int> {};

TEST_P(SolutionReplay, WinsWithThreeStarsAndSavesTheRecordTheWinPanelShows) {
  const int level = GetParam();
  const leveltest::StrokeSet strokes = leveltest::readSolution(leveltest::solutionPath(level));
  ASSERT_FALSE(strokes.empty()) << "level " << level << " has terrain but no stored solution";
  shelltest::Shell shell;
  Played p = playLevel(shell, level, strokes);
  ASSERT_TRUE(p.captured) << "level " << level << ": the ball never reached the black hole";
  EXPECT_EQ(p.stars, 3) << "level " << level;

  LevelPlayer player(shell);
  player.waitForWinPanel();
  game::LevelScene* scene = player.scene();
  ASSERT_NE(scene, nullptr);
  const int shown = std::stoi(scene->winPontosTxt->text());
  EXPECT_EQ(shown, scene->totalPoints);
  nlohmann::json records = shell.readJson("M1.json");
  ASSERT_TRUE(records.is_array());
  ASSERT_EQ(records.size(), 25u);
  EXPECT_EQ(records[level - 1]["PN"], 1);
  EXPECT_EQ(records[level - 1]["S"], 3);
  EXPECT_EQ(records[level - 1]["P"], shown);
  for (int other = 1; other <= 25; ++other) {
    if (other == level) continue;
    EXPECT_EQ(records[other - 1]["PN"], 0) << "record " << other << " was touched";
  }
}

TEST_P(SolutionReplay, IsNotWonWithNoStroke) {
  const int level = GetParam();
  shelltest::Shell shell;
  Played p = playLevel(shell, level, {});
  EXPECT_FALSE(p.captured) << "level " << level << " is won by pressing Play alone";
  EXPECT_EQ(shell.readJson("M1.json")[level - 1]["PN"], 0);
}

INSTANTIATE_TEST_SUITE_P(World1, SolutionReplay, ::testing::ValuesIn(leveltest::levelsWithTerrain()),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "lvl" + std::to_string(info.param);
                         });

}  // namespace
