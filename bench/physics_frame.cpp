// One physics frame (two steps, contacts, syncs) with many stroke segments and a rolling ball.
#include <benchmark/benchmark.h>

#include "engine/Physics.h"

using namespace engine;

namespace {

// `count` static segment bodies, one body each, laid as rows of slightly sloping strokes of
// 10-unit segments across the play field; a ball rolls down the top row and starts again
// at its top when it leaves the field.
void PhysicsFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Physics physics;
  physics.setGravity(0, 15);
  physics.start();
  auto root = Group::make();
  std::vector<std::shared_ptr<Line>> segments;
  const int perRow = 60;
  for (int i = 0; i < count; ++i) {
    const int row = i / perRow, col = i % perRow;
    Vec2 a{20.f + col * 10.f, 200.f + row * 10.f + col * 2.f};
    Vec2 b{a.x + 10.f, a.y + 2.f};
    auto seg = Line::make(root.get(), a, b, 12);
    FixtureDef f;
    f.density = 5000;
    f.friction = 0.5f;
    physics.addBody(*seg, BodyType::Static, {segmentBox(a, b, 12, f)});
    segments.push_back(seg);
  }
  auto ball = Circle::make(root.get(), 0, 0, 35);
  ball->x = 40;
  ball->y = 140;
  FixtureDef bf;
  bf.shape = CircleShape{35};
  bf.density = 10000;
  bf.friction = 2;
  bf.bounce = 0.1f;
  physics.addBody(*ball, BodyType::Dynamic, {bf});
  ball->body()->setBullet(true);

  int frames = 0;
  for (auto _ : state) {
    physics.frame();
    if (ball->x > 640 || ball->y > 960 || ++frames % 90 == 0) {
      ball->x = 40;
      ball->y = 140;
      ball->body()->setLinearVelocity(0, 0);
    }
  }
  state.counters["bodies"] = static_cast<double>(physics.bodyCount());
}

}  // namespace

BENCHMARK(PhysicsFrame)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
