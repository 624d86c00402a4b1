// One level frame with 2000 drawn segments while the ball rolls: the update alone, and the
// update with the headless render. BM_LevelFrameRendered: a steady frame of World 1 level 2
// with 100 to 20,000 drawn segments (the update and the render; the first frame, which
// draws every stroke once, is left out), with the stroke layer kept as static art (second
// argument 1) or drawn directly (0); BM_LevelFrameWhileDrawing: the same while a finger
// goes on drawing a stroke, a point a frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/Runtime.h"
#include "game/app/HeadlessGame.h"
#include "game/levels/LevelDefinition.h"
#include "game/play/LevelScene.h"
#include "DrawnLevel.h"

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

void drawn(benchmark::State& state, bool drawing) {
  bench::DrawnLevel level(static_cast<int>(state.range(0)));
  level.scene->lineGrp->setStaticArt(state.range(1) != 0);
  if (drawing) level.beginStroke();
  // The level's first frame draws every stroke once; a steady frame does not.
  level.rt->frame();
  level.render();
  int step = 0;
  // The benchmark's time is the whole frame; the counters split it into update and render.
  using Clock = std::chrono::steady_clock;
  Clock::duration update{}, render{};
  for (auto _ : state) {
    if (drawing) level.drawOn(++step);
    const auto t0 = Clock::now();
    level.rt->frame();
    const auto t1 = Clock::now();
    level.rt->renderer()->render(level.rt->stage());
    update += t1 - t0;
    render += Clock::now() - t1;
  }
  auto ms = [&](Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count() /
           static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
  };
  state.counters["update_ms"] = ms(update);
  state.counters["render_ms"] = ms(render);
  state.counters["segments"] = static_cast<double>(level.segments());
}

void BM_LevelFrameRendered(benchmark::State& state) { drawn(state, false); }
void BM_LevelFrameWhileDrawing(benchmark::State& state) { drawn(state, true); }

void BM_LevelFrameUpdate(benchmark::State& state) { run(state, false); }
void BM_LevelFrameUpdateAndRender(benchmark::State& state) { run(state, true); }

}  // namespace

BENCHMARK(BM_LevelFrameUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelFrameUpdateAndRender)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelFrameRendered)
    ->ArgsProduct({{100, 1000, 5000, 20000}, {0, 1}})
    ->ArgNames({"segments", "static"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelFrameWhileDrawing)
    ->ArgsProduct({{100, 5000, 20000}, {0, 1}})
    ->ArgNames({"segments", "static"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
