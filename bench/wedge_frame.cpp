// One level frame's update with the ball pressed between two dense strokes (World 1 level
// 3, strokes at y 130 and 200 from x 30 to 300, a point every 0.5, 1 or 2 units), against
// the same frame with the ball rolling down one plain stroke of two points. Goal: under 2 ms.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/Runtime.h"
#include "game/app/Startup.h"
#include "game/levels/LevelDefinition.h"
#include "game/play/LevelScene.h"

namespace {

namespace fs = std::filesystem;

struct WedgedLevel {
  fs::path dir;
  std::unique_ptr<engine::Runtime> rt;
  game::LevelScene* scene = nullptr;

  // step 0: one plain slanted stroke of two points under the ball instead of the two dense ones.
  explicit WedgedLevel(float step) {
    dir = fs::temp_directory_path() / ("inkhole-bench-wedge-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    engine::RuntimeConfig cfg;
    cfg.headless = true;
    cfg.render = false;
    cfg.audio = engine::Audio::Backend::Recording;
    cfg.dataDir = dir.string();
    rt = std::make_unique<engine::Runtime>(cfg);
    game::registerScenes();
    game::StartOptions o;
    o.startScene = game::levelSceneName(1, 3);
    game::startGame(o);
    rt->frames(5);
    scene = dynamic_cast<game::LevelScene*>(rt->scenes().find(o.startScene));
    auto stroke = [&](float y, float spacing) {
      rt->queueTouch(engine::TouchPhase::Began, 30, y);
      for (float x = 30 + spacing; x <= 300; x += spacing) rt->queueTouch(engine::TouchPhase::Moved, x, y);
      rt->queueTouch(engine::TouchPhase::Ended, 300, y);
      rt->frame();
    };
    if (step > 0) {
      stroke(130, step);
      stroke(200, step);
    } else {
      rt->queueTouch(engine::TouchPhase::Began, 30, 215);
      rt->queueTouch(engine::TouchPhase::Moved, 620, 330);
      rt->queueTouch(engine::TouchPhase::Ended, 620, 330);
      rt->frame();
    }
    rt->queueTouch(engine::TouchPhase::Began, scene->playpause->x, scene->playpause->y);
    rt->frame();
    rt->queueTouch(engine::TouchPhase::Ended, scene->playpause->x, scene->playpause->y);
    rt->frame();
    // The plain stroke alone holds its ball: the terrain is taken out of the way.
    if (step == 0 && scene->obj1->body()) scene->obj1->body()->setSensor(true);
    rt->frames(3);
  }
  ~WedgedLevel() {
    rt.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

void BM_WedgedBallFrame(benchmark::State& state) {
  WedgedLevel level(static_cast<float>(state.range(0)) / 2);
  auto& ball = *level.scene->ball;
  for (auto _ : state) {
    // Keep the plain stroke's ball rolling: back to its start once it has rolled off.
    if (ball.x > 600 || ball.y > 400) {
      ball.x = 80;
      ball.y = 175;
      ball.body()->setLinearVelocity(0, 0);
    }
    level.rt->frame();
  }
  state.counters["awake"] = ball.body() && ball.body()->isAwake();
  state.counters["rolling"] = level.scene->playState == game::PlayState::Rolling;
  state.counters["contacts"] = level.rt->physics().world().GetContactCount();
}

}  // namespace

// Argument: twice the point spacing in units (1: 0.5, 2: 1, 4: 2); 0: one plain stroke.
BENCHMARK(BM_WedgedBallFrame)->Arg(1)->Arg(2)->Arg(4)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
