// A level's first frame after the loading screen, headless with every frame rendered as a
// window would: from World 1's level grid through the loading screen to one level after
// another (levels 2 to 25 in turn, so every terrain picture is new). The time is that of
// the level's first frame (the update and the render); the counters give the worst frame
// of the loading screen and the level's second frame, for comparison.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "engine/Runtime.h"
#include "game/Navigation.h"
#include "game/app/HeadlessGame.h"
#include "game/levels/LevelDefinition.h"

namespace {

using Clock = std::chrono::steady_clock;

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void BM_LevelFirstFrame(benchmark::State& state) {
  game::HeadlessGame game(/*render=*/true, /*keepTrace=*/false);
  auto& rt = game.rt();
  game.start("mundo1");
  auto timedFrame = [&rt] {
    const auto t0 = Clock::now();
    rt.frame();
    rt.renderer()->render(rt.stage());
    return ms(Clock::now() - t0);
  };
  for (int k = 0; k < 30; ++k) timedFrame();  // the grid, shown as in a window
  double worstLoading = 0, second = 0, worstFirst = 0;
  int level = 1;
  for (auto _ : state) {
    level = level >= 25 ? 2 : level + 1;
    const std::string name = game::levelSceneName(1, level);
    game::nextScene = name;
    rt.scenes().gotoScene("loadscene", {engine::Effect::Fade, 100});
    double first = -1;
    for (int k = 0; k < 400 && first < 0; ++k) {
      const double took = timedFrame();
      if (rt.scenes().currentName() == name) first = took;
      else worstLoading = std::max(worstLoading, took);
    }
    if (first < 0) {
      state.SkipWithError("the level never came");
      break;
    }
    second += timedFrame();
    worstFirst = std::max(worstFirst, first);
    state.SetIterationTime(first / 1000);
  }
  state.counters["worst_first_ms"] = worstFirst;
  state.counters["worst_loading_ms"] = worstLoading;
  state.counters["second_ms"] = second / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}

}  // namespace

BENCHMARK(BM_LevelFirstFrame)->Iterations(24)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
