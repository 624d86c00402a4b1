// Resident memory of the game after entering one level, and after entering 100 levels in a
// row (every level of the four worlds, each through the loading screen from the one before,
// every frame rendered as in a window). The pictures of a gone level are let go, so the
// second stays close to the first. One iteration; the time is that of the 100 entries.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <fstream>
#include <string>

#include "engine/Runtime.h"
#include "game/Navigation.h"
#include "game/app/HeadlessGame.h"
#include "game/levels/LevelDefinition.h"

namespace {

/// Resident memory of this process in megabytes.
double residentMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

/// Through the loading screen to the level, rendering every frame; false if it never came.
bool enter(engine::Runtime& rt, int world, int level) {
  const std::string name = game::levelSceneName(world, level);
  game::nextScene = name;
  rt.scenes().gotoScene("loadscene", {engine::Effect::Fade, 100});
  for (int k = 0; k < 400; ++k) {
    rt.frame();
    rt.renderer()->render(rt.stage());
    if (rt.scenes().currentName() == name) {
      for (int f = 0; f < 5; ++f) {
        rt.frame();
        rt.renderer()->render(rt.stage());
      }
      return true;
    }
  }
  return false;
}

void BM_HundredLevelsEntered(benchmark::State& state) {
  for (auto _ : state) {
    game::HeadlessGame game(/*render=*/true, /*keepTrace=*/false);
    auto& rt = game.rt();
    game.start("mundo1");
    rt.frames(5);
    if (!enter(rt, 1, 1)) state.SkipWithError("level 1 never came");
    const double one = residentMb();
    for (int n = 2; n <= 100; ++n) {
      if (!enter(rt, (n - 1) / 25 + 1, (n - 1) % 25 + 1)) {
        state.SkipWithError("a level never came");
        break;
      }
    }
    const double hundred = residentMb();
    state.counters["rss_one_mb"] = one;
    state.counters["rss_hundred_mb"] = hundred;
    state.counters["ratio"] = hundred / one;
  }
}

}  // namespace

BENCHMARK(BM_HundredLevelsEntered)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_MAIN();
