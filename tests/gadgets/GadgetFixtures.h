// Small levels of the tests' own, run through the real level scene with the game's gadgets:
// the scene manager makes the fixture's scene name from the fixture's definition.
#pragma once

#include <cmath>
#include <map>
#include <string>

#include "play/LevelHarness.h"
#include "game/gadgets/LevelGadgets.h"
#include "game/play/LevelScenes.h"

namespace gadgettest {

using playtest::Level;
using playtest::PlayState;
using playtest::json;
using game::LevelDefinition;

/// A level with nothing in the way: the stars in three corners, the hole in the fourth,
/// the ball at (ballX, ballY). The terrain picture sits low on the left and is given a
/// body only where a test asks for one.
inline LevelDefinition emptyLevel(int world, int level, float ballX, float ballY) {
  LevelDefinition d;
  d.worldNumber = world;
  d.levelNumber = level;
  d.terrainX = 80, d.terrainY = 900, d.terrainWidth = 100, d.terrainHeight = 60;
  d.ballStartX = ballX, d.ballStartY = ballY;
  d.holeX = 600, d.holeY = 920;
  d.star1X = 40, d.star1Y = 160;
  d.star2X = 600, d.star2Y = 160;
  d.star3X = 40, d.star3Y = 700;
  return d;
}

/// The game's shell with the fixture levels in place of the game's level tables.
class FixtureGame : public Level {
 public:
  explicit FixtureGame(bool render = false) : Level(render) {}

  void add(const LevelDefinition& d) {
    defs_[game::levelSceneName(d.worldNumber, d.levelNumber)] = d;
    auto defs = &defs_;
    runtime->scenes().setResolver(
        [defs](const std::string& name) -> std::unique_ptr<engine::Scene> {
          auto it = defs->find(name);
          if (it == defs->end()) return nullptr;
          const LevelDefinition& def = it->second;
          return std::make_unique<game::LevelScene>(def, game::worldDefinition(def.worldNumber),
                                                    game::levelGadgets(def));
        },
        [defs](const std::string& name) { return defs->count(name) > 0; });
  }
  /// Start-up straight into the fixture (it must have been added).
  void play(const LevelDefinition& d) {
    add(d);
    writeOptions(soundOn ? 1 : 0, 0, 1);
    startAt(d.worldNumber, d.levelNumber);
  }

  /// Play pressed; the ball has its body from here.
  void run() {
    pressPlay();
    ASSERT_EQ(state(), PlayState::Rolling);
    ASSERT_NE(scene().ball->body(), nullptr);
  }
  /// Puts the rolling ball at (x, y) with velocity (vx, vy) and no spin.
  void throwBall(float x, float y, float vx, float vy) {
    auto& b = *scene().ball;
    b.x = x;
    b.y = y;
    b.body()->setLinearVelocity(vx, vy);
    b.body()->setAngularVelocity(0);
  }
  engine::Vec2 ballVelocity() {
    auto* body = scene().ball->body();
    return body ? body->linearVelocity() : engine::Vec2{};
  }
  float ballSpeed() {
    const engine::Vec2 v = ballVelocity();
    return std::hypot(v.x, v.y);
  }
  engine::DisplayObject* object(const std::string& name) {
    return shelltest::findByName(*scene().topGrp, name);
  }

  bool soundOn = true;

 private:
  std::map<std::string, LevelDefinition> defs_;
};

}  // namespace gadgettest
