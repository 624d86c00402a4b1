// The frame of an undo in World 1 level 2 with 5000 or 20,000 segments drawn (strokes of
// 50): a new stroke is drawn and shown (not timed), the undo button pressed, and the frame
// that takes its release (the stroke goes) is timed with its render. BM_UndoScribbleFrame:
// the same undo of a scribble over the whole board, drawn a few points a frame, whose pixels
// cover every other stroke. BM_RestartFrame: the
// frame in which the pause menu's Restart clears every stroke and the frame after it, the
// time per frame of the two.
#include <benchmark/benchmark.h>

#include <chrono>

#include "DrawnLevel.h"

namespace {

using Clock = std::chrono::steady_clock;

void tapAt(bench::DrawnLevel& level, engine::TouchPhase phase, const engine::DisplayObject& o) {
  level.rt->queueTouch(phase, o.x, o.y);
}

/// Presses undo (shown, not timed) and times the frame that takes its release, with its render.
double timedUndo(bench::DrawnLevel& level) {
  tapAt(level, engine::TouchPhase::Began, *level.scene->undo);
  level.rt->frame();
  level.render();
  tapAt(level, engine::TouchPhase::Ended, *level.scene->undo);
  const auto t0 = Clock::now();
  level.rt->frame();
  level.render();
  return bench::ms(Clock::now() - t0);
}

void BM_UndoFrame(benchmark::State& state) {
  bench::DrawnLevel level(static_cast<int>(state.range(0)));
  level.rt->frame();
  level.render();
  const size_t strokes = level.scene->strokes.size();
  int next = static_cast<int>(strokes);
  double worst = 0;
  for (auto _ : state) {
    level.drawStroke(next++);  // the newest stroke, in its place among the others
    level.render();
    const double took = timedUndo(level);
    state.SetIterationTime(took / 1000);
    worst = std::max(worst, took);
    if (level.scene->strokes.size() != strokes) state.SkipWithError("the undo did not take the stroke");
  }
  state.counters["segments"] = static_cast<double>(level.segments());
  state.counters["worst_ms"] = worst;
}

void BM_UndoScribbleFrame(benchmark::State& state) {
  bench::DrawnLevel level(static_cast<int>(state.range(0)));
  level.rt->frame();
  level.render();
  const size_t strokes = level.scene->strokes.size();
  double worst = 0;
  for (auto _ : state) {
    // Forty rows from side to side down the board, four points a frame.
    level.rt->queueTouch(engine::TouchPhase::Began, 40, 150);
    for (int k = 1; k <= 400; ++k) {
      const int row = k / 10, along = k % 10;
      const float x = row % 2 ? 600.f - along * 56 : 40.f + along * 56;
      level.rt->queueTouch(engine::TouchPhase::Moved, x, 150.f + row * 19 + along * 1.9f);
      if (k % 4 == 0) {
        level.rt->frame();
        level.render();
      }
    }
    level.rt->queueTouch(engine::TouchPhase::Ended, 40, 910);
    level.rt->frame();
    level.render();
    const double took = timedUndo(level);
    state.SetIterationTime(took / 1000);
    worst = std::max(worst, took);
    if (level.scene->strokes.size() != strokes) state.SkipWithError("the undo did not take the scribble");
  }
  state.counters["segments"] = static_cast<double>(level.segments());
  state.counters["worst_ms"] = worst;
}

void BM_RestartFrame(benchmark::State& state) {
  const int segments = static_cast<int>(state.range(0));
  double worst = 0;
  for (auto _ : state) {
    bench::DrawnLevel level(segments);
    level.rt->frame();
    level.render();
    tapAt(level, engine::TouchPhase::Began, *level.scene->menu);
    level.rt->frame();
    tapAt(level, engine::TouchPhase::Ended, *level.scene->menu);
    level.rt->frames(15);  // the pause menu opens
    level.render();
    const auto& restart = *level.scene->pauseMenu->menurestart;
    tapAt(level, engine::TouchPhase::Began, restart);
    level.rt->frame();
    level.render();
    tapAt(level, engine::TouchPhase::Ended, restart);
    const auto t0 = Clock::now();
    level.rt->frame();
    level.render();
    const auto t1 = Clock::now();
    level.rt->frame();
    level.render();
    const double first = bench::ms(t1 - t0), second = bench::ms(Clock::now() - t1);
    state.SetIterationTime((first + second) / 2 / 1000);  // per frame
    worst = std::max({worst, first, second});
    if (!level.scene->strokes.empty()) state.SkipWithError("Restart left strokes");
  }
  state.counters["worst_ms"] = worst;
}

}  // namespace

BENCHMARK(BM_UndoFrame)
    ->Arg(5000)
    ->Arg(20000)
    ->ArgName("segments")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoScribbleFrame)
    ->Arg(20000)
    ->ArgName("segments")
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RestartFrame)
    ->Arg(20000)
    ->ArgName("segments")
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
