// Stored solutions drawn as a player draws them with a mouse: each stroke resampled every 4
// units and snapped to the pixel grid of the screen (Drag.h), the points along each stored
// segment delivered in the one frame its stored point took, so that the run's timing and a
// cannon's aim at each tap stay those of the stored play. Most such drags win with three
// stars as the stored lines do.
//
// The default suite plays a sample of levels on the desktop window's grid (0.981 pixels per
// unit, eight sub-pixel offsets). The whole table, every stored solution on every grid of
// the trials (0.5 to 2 pixels per unit) with the share per level and screen printed:
//   INKHOLE_DRAG_TRIALS=all build/tests/levels_tests --gtest_filter='*DragTrials*'
// (`solver W K FILE drag` gives the same figures for one level, faster).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "Drag.h"
#include "LevelRun.h"
#include "play/LevelHarness.h"

namespace {

using playtest::LevelId;

bool wholeTable() {
  const char* v = std::getenv("INKHOLE_DRAG_TRIALS");
  return v && std::string(v) == "all";
}

/// Levels whose stored strokes once lost on most desktop drags: long gentle slopes (World 1
/// levels 9 and 10), World 3 level 1's slope into the cannon (two shots), and two of the
/// later worlds.
std::vector<LevelId> levelsToDrag() {
  if (wholeTable()) return playtest::levelsWithSolutions();
  return {{1, 9}, {1, 10}, {2, 25}, {3, 1}, {4, 20}};
}

std::vector<levelrun::DragGrid> gridsToDrag() {
  std::vector<levelrun::DragGrid> grids;
  for (const levelrun::DragGrid& g : levelrun::dragTrialGrids())
    if (wholeTable() || g.pixelsPerUnit == levelrun::DragGrid{}.pixelsPerUnit) grids.push_back(g);
  return grids;
}

class DragTrials : public ::testing::TestWithParam<LevelId> {};

TEST_P(DragTrials, MostDragsOfTheStoredStrokesWinWithThreeStars) {
  const auto [world, level] = GetParam();
  const levelrun::Solution solution = levelrun::readSolution(playtest::solutionPath(world, level));
  std::map<float, std::pair<int, int>> byScale;  // pixels per unit: won, played
  std::string lost;
  for (const levelrun::DragGrid& grid : gridsToDrag()) {
    playtest::Level shell(/*render=*/false, /*manualClock=*/false);
    levelrun::LevelRunner runner(shell.rt(), world, level);
    levelrun::RunOptions options;
    options.maxFrames = 25 * 30;
    options.strokeFrames = [grid](const levelrun::Stroke& s) { return levelrun::dragFrames(s, grid); };
    const bool won = runner.play(solution, options).wins();
    auto& [w, n] = byScale[grid.pixelsPerUnit];
    w += won;
    ++n;
    if (!won) lost += " " + levelrun::gridName(grid) + ";";
  }
  std::printf("mundo%d lvl%d drawn as a drag, won with three stars:", world, level);
  for (const auto& [scale, wn] : byScale) std::printf(" %g px/unit %d/%d;", scale, wn.first, wn.second);
  std::printf("\n");
  const auto [won, played] = byScale[levelrun::DragGrid{}.pixelsPerUnit];
  EXPECT_GT(2 * won, played) << "on the desktop window's grid only " << won << " of " << played
                             << " drags win; lost on:" << lost;
}

INSTANTIATE_TEST_SUITE_P(Stored, DragTrials, ::testing::ValuesIn(levelsToDrag()), playtest::levelIdName);

}  // namespace
