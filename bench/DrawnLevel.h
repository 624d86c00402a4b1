// World 1 level 2 in its drawing state with a given number of segments drawn in strokes
// of 50, zig-zagging over the lower half of the screen, as a player's fingers draw them.
#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "engine/Runtime.h"
#include "game/app/HeadlessGame.h"
#include "game/levels/LevelDefinition.h"
#include "game/play/LevelScene.h"

namespace bench {

struct DrawnLevel {
  game::HeadlessGame game;
  engine::Runtime* rt = nullptr;
  game::LevelScene* scene = nullptr;
  float x = 0, y = 0;  // the newest point of the stroke being drawn

  explicit DrawnLevel(int segments) : game(/*render=*/true, /*keepTrace=*/false) {
    rt = &game.rt();
    const std::string name = game::levelSceneName(1, 2);
    game.start(name);
    rt->frames(5);
    scene = dynamic_cast<game::LevelScene*>(rt->scenes().find(name));
    for (int s = 0, done = 0; done < segments; ++s, done += 50) drawStroke(s, std::min(50, segments - done));
  }
  /// Stroke number s of the zig-zag pattern, with `segments` segments, in one frame.
  void drawStroke(int s, int segments = 50) {
    const float y0 = 420 + (s % 40) * 12.5f, x0 = (s / 40) % 2 ? 330.f : 20.f;
    rt->queueTouch(engine::TouchPhase::Began, x0, y0);
    for (int k = 1; k <= segments; ++k)
      rt->queueTouch(engine::TouchPhase::Moved, x0 + k * 5.8f, y0 + (k % 2) * 6.f + (s / 80) * 0.5f);
    rt->queueTouch(engine::TouchPhase::Ended, x0 + 290, y0);
    rt->frame();
  }
  void beginStroke() {
    x = 100;
    y = 300;
    rt->queueTouch(engine::TouchPhase::Began, x, y);
    rt->frame();
  }
  void drawOn(int step) {
    x = 100 + 200 * (0.5f + 0.5f * std::sin(0.02f * step));
    y = 300 + 100 * (0.5f + 0.5f * std::sin(0.013f * step));
    rt->queueTouch(engine::TouchPhase::Moved, x, y);
  }
  /// Draws the whole tree as a window frame would (headless frames draw only for screenshots).
  void render() { rt->renderer()->render(rt->stage()); }
  size_t segments() const {
    size_t n = 0;
    for (auto& s : scene->strokes) n += s->numChildren() / 2;
    return n;
  }
};

/// Milliseconds of a steady clock's duration.
inline double ms(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

}  // namespace bench
