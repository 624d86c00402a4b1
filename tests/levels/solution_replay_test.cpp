// Every level with a stored solution (data/solutions/mundoW/lvlK.json) is won by it through
// the real level scene, in every world: the strokes and the taps delivered as touches frame
// by frame as the level tools deliver them, the capture with all three stars, and the record
// saved as the win panel shows it; the input script of that play wins the same way, in the
// same frame, through the game binary. No level is won with no stroke, and every World 1
// level has its solution.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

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
  const int shown = std::stoi(scene.winPanel->winPontosTxt->text());
  EXPECT_EQ(shown, scene.totalPoints);
  const nlohmann::json records = shell.readJson(game::worldFileName(world));
  ASSERT_TRUE(records.is_array());
  ASSERT_EQ(records.size(), 25u);
  EXPECT_EQ(records[level - 1]["PN"], 1);
  EXPECT_EQ(records[level - 1]["S"], 3);
  EXPECT_EQ(records[level - 1]["P"], shown);
  for (int other = 1; other <= 25; ++other) {
    if (other != level) {
      EXPECT_EQ(records[other - 1]["PN"], 0) << "record " << other << " was touched";
    }
  }
}

/// The frame and stars of the trace's capture line, or frame -1.
std::pair<long, int> captureIn(const std::vector<nlohmann::json>& lines) {
  for (const nlohmann::json& l : lines)
    if (l.value("event", "") == "capture") return {l.value("frame", -1L), l.value("starsCollected", 0)};
  return {-1, 0};
}

extern "C" char** environ;

TEST_P(SolutionReplay, ItsInputScriptWinsTheSameThroughTheGameBinary) {
  const auto [world, level] = GetParam();
  const levelrun::Solution solution = levelrun::readSolution(playtest::solutionPath(world, level));
  playtest::Level shell(/*render=*/false, /*manualClock=*/false);
  levelrun::LevelRunner runner(shell.rt(), world, level);
  levelrun::RunOptions options;
  options.maxFrames = 25 * 30;
  ASSERT_TRUE(runner.play(solution, options).captured);
  const auto [frame, stars] = captureIn(shell.rt().trace().lines());
  ASSERT_GT(frame, 0);

  const std::string script = (shell.dir / "solution.input").string();
  const std::string trace = (shell.dir / "binary.jsonl").string();
  const std::string docs = (shell.dir / "binary-docs").string();
  std::filesystem::create_directories(docs);
  shell.writeFile("solution.input", runner.inputScript());
  std::vector<std::string> args = {INKHOLE_GAME_BINARY, "--headless", "--start", runner.sceneName(), "--input",
                                   script, "--trace", trace, "--data-dir", docs};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the binary failed on " << script;
  std::vector<nlohmann::json> lines;
  std::ifstream in(trace);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  const auto [binaryFrame, binaryStars] = captureIn(lines);
  EXPECT_EQ(binaryFrame, frame) << "the binary's capture came in another frame";
  EXPECT_EQ(binaryStars, 3);
  EXPECT_EQ(stars, 3);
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
