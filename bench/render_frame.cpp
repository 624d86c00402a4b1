// One headless rendered frame: a backdrop, a few pictures and texts, and strokes of
// 100, 1000, 5000 or 20,000 segments in all, drawn as the level draws them (a stroke is a
// group of 50 segments, each a line and a joint disc) in a stroke layer that is static art
// (second argument 1) or drawn directly (0). BM_RenderFrameWhileDrawing adds a segment to
// the newest stroke before every frame. Goal: with static art, 5000 and 20,000 segments
// cost within 1.5 times the frame at 100. Set INKHOLE_BENCH_SHOT=<file.png> to save the
// last frame for a look.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Display.h"
#include "engine/Renderer.h"

namespace {

namespace fs = std::filesystem;

/// Writes a picture of w x h pixels: a vertical gradient with a lighter disc in the middle.
void writePicture(const fs::path& file, int w, int h, SDL_Color base) {
  fs::create_directories(file.parent_path());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_LockSurface(s);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) {
      const float dx = x - w / 2.f, dy = y - h / 2.f;
      const bool disc = dx * dx + dy * dy < (w / 3.f) * (w / 3.f);
      const float shade = 0.5f + 0.5f * static_cast<float>(y) / static_cast<float>(h);
      auto ch = [&](Uint8 c) { return static_cast<Uint8>(std::min(255.f, c * shade + (disc ? 60 : 0))); };
      row[x] = SDL_MapRGBA(s->format, ch(base.r), ch(base.g), ch(base.b), disc ? 255 : 200);
    }
  }
  SDL_UnlockSurface(s);
  IMG_SavePNG(s, file.string().c_str());
  SDL_FreeSurface(s);
}

void run(benchmark::State& state, bool drawing) {
  const int segments = static_cast<int>(state.range(0));
  const bool staticArt = state.range(1) != 0;
  const fs::path assets = fs::temp_directory_path() / ("inkhole-bench-render-" + std::to_string(::getpid()));
  writePicture(assets / "bg.png", 760, 1160, {30, 40, 90, 255});
  writePicture(assets / "ball.png", 64, 64, {220, 220, 220, 255});
  writePicture(assets / "star.png", 64, 64, {240, 200, 40, 255});
  writePicture(assets / "hole.png", 128, 128, {60, 0, 80, 255});

  engine::Fonts fonts;
  fonts.add("sans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  engine::setTextFonts(&fonts);
  {
    engine::Renderer renderer(engine::ScreenConfig{640, 960, true, "bench"}, assets.string(), fonts);
    auto root = engine::Group::make();
    auto bg = engine::Image::make(root.get(), "bg.png", 760, 1160);
    bg->x = 320;
    bg->y = 480;
    auto hole = engine::Image::make(root.get(), "hole.png", 160, 160);
    hole->x = 500;
    hole->y = 800;
    for (int i = 0; i < 3; ++i) {
      auto star = engine::Image::make(root.get(), "star.png", 50, 50);
      star->x = 150 + 150 * i;
      star->y = 250;
    }
    auto ball = engine::Image::make(root.get(), "ball.png", 40, 40);
    ball->x = 100;
    ball->y = 120;
    for (int i = 0; i < 4; ++i) {
      auto t = engine::Text::make(root.get(), "Level " + std::to_string(i + 1) + "  0:1" + std::to_string(i),
                                  "sans", 28, 300, engine::Align::Center);
      t->x = 320;
      t->y = 40 + 40 * i;
    }
    // Strokes of 50 segments wandering over the screen, 12 units wide.
    auto lines = engine::Group::make(root.get());
    lines->setStaticArt(staticArt);
    const engine::Color colour = engine::Color::rgb255(255, 120, 40);
    engine::Group* newest = nullptr;
    engine::Vec2 p;
    int step = 0;
    auto segment = [&](engine::Vec2 a, engine::Vec2 b) {
      auto seg = engine::Line::make(newest, a, b, 12);
      seg->fill = colour;
      auto disc = engine::Circle::make(newest, b.x, b.y, 6);
      disc->fill = colour;
    };
    const int perStroke = 50;
    for (int done = 0, k = 0; done < segments; ++k) {
      newest = engine::Group::make(lines.get()).get();
      p = {60.f + (k * 37) % 520, 300.f + (k * 53) % 600};
      for (int s = 0; s < perStroke && done + s < segments; ++s, ++step) {
        const engine::Vec2 q{p.x + 6 * std::cos(0.2f * s + k), p.y + 6 * std::sin(0.13f * s + 0.5f * k)};
        segment(p, q);
        p = q;
      }
      done += perStroke;
    }
    renderer.render(*root);
    for (auto _ : state) {
      ball->rotation += 3;  // something changes every frame, as in play
      if (drawing) {
        // The finger goes on drawing the newest stroke, back and forth over the screen.
        ++step;
        const engine::Vec2 q{p.x + 3 * std::cos(0.05f * step), p.y + 3 * std::sin(0.031f * step)};
        segment(p, q);
        p = q;
      }
      renderer.render(*root);
    }
    const auto& n = renderer.staticArtCounts();
    state.counters["redrawn"] = static_cast<double>(n.redrawn);
    if (const char* shot = std::getenv("INKHOLE_BENCH_SHOT")) renderer.screenshot(shot);
  }
  engine::setTextFonts(nullptr);
  std::error_code ec;
  fs::remove_all(assets, ec);
}

void BM_RenderFrame(benchmark::State& state) { run(state, false); }
void BM_RenderFrameWhileDrawing(benchmark::State& state) { run(state, true); }

}  // namespace

BENCHMARK(BM_RenderFrame)
    ->ArgsProduct({{100, 1000, 5000, 20000}, {0, 1}})
    ->ArgNames({"segments", "static"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderFrameWhileDrawing)
    ->ArgsProduct({{100, 5000, 20000}, {0, 1}})
    ->ArgNames({"segments", "static"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
