// A World 3 level of the test's own making, with a cannon and no terrain body, driven
// through the real level scene.
#pragma once

#include <memory>
#include <vector>

#include "game/gadgets/Cannon.h"
#include "game/gadgets/LevelGadgets.h"
#include "play/LevelHarness.h"

namespace cannontest {

using game::CannonPlacement;
using game::LevelDefinition;
using game::Sweep;

/// A level with the ball above the cannon, the black hole and the stars out of the way.
inline LevelDefinition cannonLevel(const CannonPlacement& c, int levelNumber = 2) {
  LevelDefinition d;
  d.worldNumber = 3;
  d.levelNumber = levelNumber;
  d.terrainX = 320;
  d.terrainY = 560;
  d.terrainWidth = 640;
  d.terrainHeight = 700;
  d.ballStartX = c.cannonX;
  d.ballStartY = 150;
  d.holeX = 560;
  d.holeY = 880;
  d.star1X = 60, d.star1Y = 300;
  d.star2X = 60, d.star2Y = 420;
  d.star3X = 60, d.star3Y = 540;
  d.cannon = c;
  return d;
}

inline CannonPlacement placement(float min, float max, Sweep first, float step = 2, float start = 0,
                                 float speed = 1400, float x = 320, float y = 500) {
  CannonPlacement c;
  c.cannonX = x;
  c.cannonY = y;
  c.cannonMinAngle = min;
  c.cannonMaxAngle = max;
  c.cannonFirstSweep = first;
  c.cannonSweepStep = step;
  c.cannonStartRotation = start;
  c.cannonSpeed = speed;
  return c;
}

/// A cannon that stands at one rotation (both bounds and the start there).
inline CannonPlacement fixedAt(float rotation, float speed = 1400) {
  return placement(rotation, rotation, Sweep::Clockwise, 2, rotation, speed);
}

class CannonLevel : public playtest::Level {
 public:
  explicit CannonLevel(bool render = false) : Level(render) {}

  /// Enter the level with its world's values (Worlds 3 and 4 end create without a turn),
  /// the terrain's body taken away so only the test's own bodies are in the ball's way.
  /// `rotations` gets the cannon's rotation when the level shows and then after each
  /// per-frame event: rotations[k] is the rotation after the k-th event.
  void enter(const LevelDefinition& d) {
    const game::WorldDefinition w = game::worldDefinition(d.worldNumber);
    const std::string name = game::levelSceneName(d.worldNumber, d.levelNumber);
    scenes().registerScene(name, [d, w] {
      return std::make_unique<game::LevelScene>(d, w, game::levelGadgets(d));
    });
    auto previous = scenes().observer;
    scenes().observer = [this, name, previous](const std::string& s, const char* h, const char* p) {
      if (previous) previous(s, h, p);
      if (s != name || std::string(h) != "show" || std::string(p) != "did") return;
      // Called just before the scene attaches its own per-frame handler: this listener runs
      // first in every frame, so it sees the rotation left by the event before.
      auto* level = dynamic_cast<game::LevelScene*>(scenes().find(name));
      if (!level) return;
      cannonOf(*level);  // must exist
      rt().addFrameListener(
          [this, level] { rotations.push_back(cannonOf(*level).canhao()->rotation); }, token);
    };
    startAt(d.worldNumber, d.levelNumber);
    if (scene().obj1->body()) scene().obj1->removeBody();
  }

  static game::Cannon& cannonOf(game::LevelScene& s) {
    for (auto& g : s.gadgets)
      if (auto* c = dynamic_cast<game::Cannon*>(g.get())) return *c;
    throw std::runtime_error("the level has no cannon");
  }
  game::Cannon& cannon() { return cannonOf(scene()); }
  engine::Image& canhao() { return *cannon().canhao(); }
  engine::Vec2 gravity() { return rt().physics().gravity(); }
  engine::Vec2 ballVelocity() {
    auto* b = scene().ball->body();
    return b ? b->linearVelocity() : engine::Vec2{};
  }
  int cannonSounds() { return audioPlays("sound/canhao.wav"); }

  /// Press Play and run until the cannon has caught the ball (false if it never does).
  bool playUntilCaught(int maxFrames = 120) {
    const size_t before = traceOf("cannonCatch").size();
    pressPlay();
    for (int i = 0; i < maxFrames; ++i) {
      if (traceOf("cannonCatch").size() > before) return true;
      frames(1);
    }
    return false;
  }
  /// Play until the ball lies loaded in the cannon.
  bool playUntilLoaded() {
    if (!playUntilCaught()) return false;
    for (int i = 0; i < 10 && !cannon().cannonLoaded(); ++i) frames(1);
    return cannon().cannonLoaded();
  }
  void tapCannon() { tap(cannon().placement().cannonX, cannon().placement().cannonY); }

  std::vector<float> rotations;
  std::shared_ptr<int> token = std::make_shared<int>(0);
};

}  // namespace cannontest
