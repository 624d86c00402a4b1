// One level frame with 2000 drawn segments while the ball rolls: the update alone, and the
// update with the headless render.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/Runtime.h"
#include "game/app/HeadlessGame.h"
#include "game/levels/LevelDefinition.h"
#include "game/play/LevelScene.h"

namespace {

struct RollingLevel {
  game::HeadlessGame game;
  engine::Runtime* rt = nullptr;
  game::LevelScene* scene = nullptr;

  explicit RollingLevel(bool render) : game(render, /*keepTrace=*/false) {
    rt = &game.rt();
    game.start(game::levelSceneName(1, 2));
    rt->frames(5);
    const std::string name = game::levelSceneName(1, 2);
    scene = dynamic_cast<game::LevelScene*>(rt->scenes().find(name));
    // 2000 segments in 40 strokes of 50, zig-zagging over the lower half of the screen,
    // well clear of the ball's fall so that it keeps rolling on the terrain.
    for (int s = 0; s < 40; ++s) {
      const float y0 = 600 + (s % 20) * 15.f, x0 = s < 20 ? 20.f : 330.f;
      rt->queueTouch(engine::TouchPhase::Began, x0, y0);
      rt->frame();
      for (int k = 1; k <= 50; ++k) {
        rt->queueTouch(engine::TouchPhase::Moved, x0 + k * 5.8f, y0 + (k % 2) * 6.f);
        rt->frame();
      }
      rt->queueTouch(engine::TouchPhase::Ended, x0 + 290, y0);
      rt->frame();
    }
    rt->queueTouch(engine::TouchPhase::Began, scene->playpause->x, scene->playpause->y);
    rt->frame();
    rt->queueTouch(engine::TouchPhase::Ended, scene->playpause->x, scene->playpause->y);
    rt->frame();
  }
};

void run(benchmark::State& state, bool render) {
  RollingLevel level(render);
  size_t segments = 0;
  for (auto& s : level.scene->strokes) segments += s->numChildren() / 2;
  for (auto _ : state) {
    // Keep the ball rolling: put it back at its start with its speed whenever it has fallen.
    if (level.scene->ball->y > 1200) {
      level.scene->ball->x = 125;
      level.scene->ball->y = 190;
    }
    level.rt->frame();
    // Headless frames draw only for screenshots: draw the whole tree as a frame would.
    if (render && level.rt->renderer()) level.rt->renderer()->render(level.rt->stage());
  }
  state.counters["segments"] = static_cast<double>(segments);
  state.counters["rolling"] = level.scene->playState == game::PlayState::Rolling;
}

void BM_LevelFrameUpdate(benchmark::State& state) { run(state, false); }
void BM_LevelFrameUpdateAndRender(benchmark::State& state) { run(state, true); }

}  // namespace

BENCHMARK(BM_LevelFrameUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelFrameUpdateAndRender)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
