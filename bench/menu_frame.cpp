// A steady frame of the menus, headless (the update and the software render): the main
// menu, the world carousel, a world's level grid, the loading screen, the options and the
// line colours, each with its turning star field.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/Runtime.h"
#include "game/app/HeadlessGame.h"

namespace {

const char* const kScenes[] = {"menu", "mundos", "mundo1", "loadscene", "options", "linecolor"};

void BM_MenuFrame(benchmark::State& state) {
  game::HeadlessGame game(/*render=*/true, /*keepTrace=*/false);
  auto& rt = game.rt();
  const std::string scene = kScenes[state.range(0)];
  game.start(scene);
  for (int k = 0; k < 10; ++k) {
    rt.frame();
    rt.renderer()->render(rt.stage());
  }
  if (rt.scenes().currentName() != scene) state.SkipWithError("the scene is not shown");
  for (auto _ : state) {
    rt.frame();
    rt.renderer()->render(rt.stage());
  }
  state.SetLabel(scene);
}

}  // namespace

BENCHMARK(BM_MenuFrame)->DenseRange(0, 5)->ArgName("scene")->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
