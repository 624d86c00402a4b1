// One long wiggly stroke drawn on World 1 level 2, ten points a frame as an input script can
// deliver them: the time per point for strokes of 5,000 and 50,000 points. Goal: the time per
// point of the long stroke within twice that of the short one (a point's cost does not grow
// with the stroke it is added to).
//
// BM_LongStroke scribbles row after row down the screen, each row a zig-zag whose direction
// changes every few points (so the stroke's body gets a new piece every few points), the rows
// apart by two line widths. BM_LongStrokeOverItself scribbles to and fro over the same band
// of the screen: each new piece then lies over more and more of the stroke's earlier ones,
// and the physics' search for what touches a new piece (Box2D's broad phase) grows with how
// many lie under it, not with the stroke's length.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/Runtime.h"
#include "game/app/HeadlessGame.h"
#include "game/levels/LevelDefinition.h"
#include "game/play/LevelScene.h"

namespace {

/// The k-th point of a zig-zag 8 units high along rows 560 units long and 24 apart, from
/// y 100 down, there and back, a row every 1,500 points.
engine::Vec2 rowsPoint(int k) {
  const int row = k / 1500;
  const float along = (k % 1500) * 560.f / 1500;
  return {40 + (row % 2 ? 560 - along : along), 100 + 24.f * row + 4 * std::sin(k * 0.9f)};
}

/// The k-th point of a zig-zag 30 units high creeping to and fro over one band of the screen.
engine::Vec2 overItselfPoint(int k) {
  const float x = 40 + std::fmod(k * 0.37f, 560.f);
  return {x, 500 + 15 * std::sin(k * 0.9f) + 100 * std::sin(k * 0.0007f)};
}

void drawOneStroke(benchmark::State& state, engine::Vec2 (*wigglePoint)(int)) {
  const int points = static_cast<int>(state.range(0));
  game::HeadlessGame game(/*render=*/false, /*keepTrace=*/false);
  engine::Runtime& rt = game.rt();
  const std::string name = game::levelSceneName(1, 2);
  game.start(name);
  rt.frames(5);
  auto* scene = dynamic_cast<game::LevelScene*>(rt.scenes().find(name));
  size_t pieces = 0;
  for (auto _ : state) {
    const engine::Vec2 first = wigglePoint(0);
    rt.queueTouch(engine::TouchPhase::Began, first.x, first.y);
    for (int k = 1; k < points; ++k) {
      const engine::Vec2 p = wigglePoint(k);
      rt.queueTouch(engine::TouchPhase::Moved, p.x, p.y);
      if (k % 10 == 0) rt.frame();
    }
    rt.queueTouch(engine::TouchPhase::Ended, wigglePoint(points - 1).x, wigglePoint(points - 1).y);
    rt.frame();
    state.PauseTiming();
    const auto& body = scene->strokes.back()->body();
    pieces = body ? static_cast<size_t>(body->fixtureCount()) : 0;
    scene->clearStrokes();
    rt.frame();
    state.ResumeTiming();
  }
  state.counters["fixtures"] = static_cast<double>(pieces);
  state.counters["per_point"] =
      benchmark::Counter(static_cast<double>(points), benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
}

void BM_LongStroke(benchmark::State& state) { drawOneStroke(state, rowsPoint); }
void BM_LongStrokeOverItself(benchmark::State& state) { drawOneStroke(state, overItselfPoint); }

}  // namespace

BENCHMARK(BM_LongStroke)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_LongStrokeOverItself)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK_MAIN();
