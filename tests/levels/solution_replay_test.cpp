// Every level with a stored solution (data/solutions/mundoW/lvlK.json) is won by it through
// the real level scene, in every world: the strokes and the taps delivered as touches frame
// by frame as the level tools deliver them, the capture with all three stars, and the record
// saved as the win panel shows it. No level is won with no stroke, and every World 1 level
// has its solution.
#include <gtest/gtest.h>

#include "LevelRun.h"
#include "play/LevelHarness.h"

namespace {

using playtest::LevelId;

class SolutionReplay : public ::testing::TestWithParam<LevelId> {};

TEST_P(SolutionReplay, WinsWithThreeStarsAndSavesTheRecordTheWinPanelShows) {
  const auto [world, level] = GetParam();
  ASSERT_NE(game::findLevel(world, level), nullptr) << "a solution for a level the game does not define";
  const nlohmann::json set = playtest::worldShapeSet(world);
  ASSERT_TRUE(set.is_object() && set.contains("lvl" + std::to_string(level))) << "a solution for a level without terrain";
  const levelrun::Solution solution = levelrun::readSolution(playtest::solutionPath(world, level));
  ASSERT_FALSE(solution.strokes.empty() && solution.taps.empty()) << "an empty solution";

  playtest::Level shell(/*render=*/false, /*manualClock=*/false);
  levelrun::LevelRunner runner(shell.rt(), world, level);
  levelrun::RunOptions options;
  options.maxFrames = 25 * 30;
  const levelrun::RunResult r = runner.play(solution, options);
  ASSERT_TRUE(r.shown) << runner.sceneName() << " never showed";
  ASSERT_TRUE(r.captured) << "the ball never reached the black hole";
  EXPECT_EQ(r.stars, 3);

  shell.waitForPanelEnd();
  game::LevelScene& scene = shell.scene();
  const int shown = std::stoi(scene.winPontosTxt->text());
  EXPECT_EQ(shown, scene.totalPoints);
  const nlohmann::json records = shell.readJson(game::worldFileName(world));
  ASSERT_TRUE(records.is_array());
  ASSERT_EQ(records.size(), 25u);
  EXPECT_EQ(records[level - 1]["PN"], 1);
  EXPECT_EQ(records[level - 1]["S"], 3);
  EXPECT_EQ(records[level - 1]["P"], shown);
  for (int other = 1; other <= 25; ++other)
    if (other != level) EXPECT_EQ(records[other - 1]["PN"], 0) << "record " << other << " was touched";
}

INSTANTIATE_TEST_SUITE_P(Stored, SolutionReplay, ::testing::ValuesIn(playtest::levelsWithSolutions()),
                         playtest::levelIdName);

class NoStroke : public ::testing::TestWithParam<LevelId> {};

TEST_P(NoStroke, PressingPlayAloneDoesNotWin) {
  const auto [world, level] = GetParam();
  playtest::Level shell(/*render=*/false, /*manualClock=*/false);
  levelrun::LevelRunner runner(shell.rt(), world, level);
  const levelrun::RunResult r = runner.play({});
  ASSERT_TRUE(r.shown) << runner.sceneName() << " never showed";
  EXPECT_FALSE(r.captured) << "won by pressing Play alone";
  EXPECT_EQ(shell.readJson(game::worldFileName(world))[level - 1]["PN"], 0);
}

INSTANTIATE_TEST_SUITE_P(Terrain, NoStroke, ::testing::ValuesIn(playtest::levelsWithTerrain()),
                         playtest::levelIdName);

TEST(StoredSolutions, EveryWorld1LevelHasTerrainAndASolution) {
  const nlohmann::json set = playtest::worldShapeSet(1);
  ASSERT_TRUE(set.is_object());
  for (int n = 1; n <= 25; ++n) {
    EXPECT_TRUE(set.contains("lvl" + std::to_string(n))) << "level " << n << " has no terrain";
    EXPECT_NO_THROW(levelrun::readSolution(playtest::solutionPath(1, n))) << "level " << n;
  }
}

}  // namespace
