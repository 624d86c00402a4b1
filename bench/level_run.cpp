// One ten-second headless run of a level with the ball rolling the whole time, as the level
// tools run it: a fresh level scene, its strokes drawn touch by touch, Play, and 300 frames
// (World 1 level 1 with its stored solution, whose ball reaches the black hole only after
// 17 seconds). The solver's search is made of such runs; keep one well under 5 ms of CPU.
#include <benchmark/benchmark.h>

#include "LevelRun.h"
#include "game/app/HeadlessGame.h"

namespace {

void BM_TenSecondLevelRun(benchmark::State& state) {
  game::HeadlessGame game(/*render=*/false, /*keepTrace=*/true);
  levelrun::LevelRunner runner(game.rt(), 1, 1);
  const levelrun::Solution solution =
      levelrun::readSolution(std::string(INKHOLE_SOURCE_DIR) + "/data/solutions/mundo1/lvl1.json");
  levelrun::RunOptions options;
  options.maxFrames = 10 * 30;
  int frames = 0, captured = 0;
  for (auto _ : state) {
    const levelrun::RunResult r = runner.play(solution, options);
    frames = r.frames;
    captured += r.captured;
  }
  state.counters["frames"] = frames;
  state.counters["captured"] = captured;
}

}  // namespace

BENCHMARK(BM_TenSecondLevelRun)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
