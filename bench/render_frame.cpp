// One headless rendered frame: a backdrop, a few pictures and texts, and strokes of
// 100, 1000 or 5000 segments in all (strokes of 50 segments, each one mesh). Goal: under 8 ms.
// Set INKHOLE_BENCH_SHOT=<file.png> to save the last frame for a look.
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

void BM_RenderFrame(benchmark::State& state) {
  const int segments = static_cast<int>(state.range(0));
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
    const int perStroke = 50;
    for (int done = 0, k = 0; done < segments; ++k) {
      auto stroke = engine::Line::make(root.get(), {60.f + (k * 37) % 520, 300.f + (k * 53) % 600},
                                       {62.f + (k * 37) % 520, 303.f + (k * 53) % 600}, 12);
      stroke->fill = engine::Color::rgb255(255, 120, 40);
      engine::Vec2 p = stroke->points().back();
      for (int s = 1; s < perStroke && done + s < segments; ++s) {
        p.x += 6 * std::cos(0.2f * s + k);
        p.y += 6 * std::sin(0.13f * s + 0.5f * k);
        stroke->append(p);
      }
      done += perStroke;
    }
    for (auto _ : state) {
      ball->rotation += 3;  // something changes every frame, as in play
      renderer.render(*root);
    }
    if (const char* shot = std::getenv("INKHOLE_BENCH_SHOT")) renderer.screenshot(shot);
  }
  engine::setTextFonts(nullptr);
  std::error_code ec;
  fs::remove_all(assets, ec);
}

}  // namespace

BENCHMARK(BM_RenderFrame)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
