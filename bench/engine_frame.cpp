// One frame of the runtime with many stroke segments and a rolling ball: the update alone
// (input, scenes, timers, tweens, frame listeners, two physics steps, body sync), and the
// same frame rendered headless.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/Runtime.h"

using namespace engine;

namespace {

constexpr int kSegmentsPerStroke = 30;
constexpr float kSegmentLength = 10;  // content units
constexpr float kStrokeWidth = 12;    // content units

// A level-like stage: `count` static segments in strokes of 30, a ball rolling down the top stroke and starting again when it leaves it, a turning
// picture driven by a frame listener, a looping tween and a repeating timer.
struct Stage {
  std::unique_ptr<Runtime> rt;
  std::shared_ptr<Circle> ball;
  std::string dataDir;

  Stage(int count, bool render) {
    dataDir = (std::filesystem::temp_directory_path() / "inkhole-bench-engine").string();
    RuntimeConfig c;
    c.headless = true;
    c.render = render;
    c.dataDir = dataDir;
    rt = std::make_unique<Runtime>(c);
    Group& g = rt->stage();
    auto bg = RectShape::make(&g, 320, 480, 760, 1160);
    bg->fill = Color::rgb255(20, 28, 60);
    // As the level draws them: a group per stroke, each segment its own line with its own
    // static body, and a disc on every joint.
    for (int first = 0, n = 0; first < count; first += kSegmentsPerStroke, ++n) {
      const int here = std::min(kSegmentsPerStroke, count - first);
      const int row = n / 2, half = n % 2;
      auto stroke = Group::make(&g);
      Vec2 p{20.f + half * 300.f, 200.f + row * 6.f};
      for (int i = 0; i < here; ++i) {
        Vec2 q{p.x + kSegmentLength, p.y + 2};
        auto seg = Line::make(stroke.get(), p, q, kStrokeWidth);
        seg->fill = Color::rgb255(255, 200, 40);
        FixtureDef f;
        f.density = 5000;
        f.friction = 0.5f;
        rt->physics().addBody(*seg, BodyType::Static, {segmentBox(p, q, kStrokeWidth, f)});
        auto joint = Circle::make(stroke.get(), q.x, q.y, kStrokeWidth / 2);
        joint->fill = seg->fill;
        p = q;
      }
    }
    ball = Circle::make(&g, 40, 150, 24);
    ball->fill = Color::rgb255(235, 70, 60);
    FixtureDef bf;
    bf.shape = CircleShape{24};
    bf.friction = 0.3f;
    bf.bounce = 0.2f;
    rt->physics().addBody(*ball, BodyType::Dynamic, {bf});
    ball->body()->setBullet(true);
    rt->physics().setGravity(0, 15);
    rt->physics().start();

    auto spinner = RectShape::make(&g, 500, 100, 120, 120);
    rt->addFrameListener([spinner] { spinner->rotation += 3; });
    auto pulse = Circle::make(&g, 100, 80, 30);
    loopTween(pulse);
    rt->timers().every(500, 0, [] {});
  }
  ~Stage() {
    rt.reset();
    std::filesystem::remove_all(dataDir);
  }
  void loopTween(const std::shared_ptr<Circle>& c) {
    rt->tweens().to(c, {.xScale = c->xScale > 1 ? 1.f : 1.5f},
                    {.time = 400, .onComplete = [this, c] { loopTween(c); }});
  }
  void frame() {
    rt->frame();
    if (ball->x > 640 || ball->y > 960 || rt->frameNumber() % 90 == 0) {
      ball->x = 40;  // moving the object moves its body
      ball->y = 150;
      ball->body()->setLinearVelocity(0, 0);
    }
  }
};

void EngineFrameUpdate(benchmark::State& state) {
  Stage stage(static_cast<int>(state.range(0)), false);
  for (auto _ : state) stage.frame();
  state.counters["bodies"] = static_cast<double>(stage.rt->physics().bodyCount());
}

void EngineFrameRendered(benchmark::State& state) {
  Stage stage(static_cast<int>(state.range(0)), true);
  if (!stage.rt->renderer() || !stage.rt->renderer()->ok()) {
    state.SkipWithError("no headless renderer");
    return;
  }
  for (auto _ : state) {
    stage.frame();
    stage.rt->renderer()->render(stage.rt->stage());
  }
}

}  // namespace

BENCHMARK(EngineFrameUpdate)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(EngineFrameRendered)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
