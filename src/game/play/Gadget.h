// The places where a world's gadgets (trampoline, cannon, teleporter pair) join the one
// level scene, so that Worlds 2 to 4 add them without a copy of the scene.
//
// A gadget sees the scene only through a GadgetContext: the ball, the effect player, the
// level's gravity, the level's trace and the scene's lifetime. The scene calls every gadget
// of its level at each hook, in the order the gadgets were made. Each gadget is one class,
// declared in its header and made from its placement (LevelGadgets.cpp); its listeners reach
// the context through the pointer they capture at show.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Audio.h"
#include "engine/Display.h"
#include "engine/Touch.h"
#include "game/levels/LevelDefinition.h"

namespace game {

/// The narrow view of the level scene that its gadgets get.
class GadgetContext {
 public:
  virtual ~GadgetContext() = default;
  /// The ball's picture; it has a dynamic body only from Play until Stop, a suspend or the
  /// capture.
  virtual engine::Image& ball() = 0;
  /// Plays an effect once when sound effects are on (the options' `S` is 1).
  virtual void playEffect(engine::SoundId sound) = 0;
  /// The level's gravity on (15 metres per second squared, downwards) or off (the cannon
  /// holds the ball without it).
  virtual void setGravity(bool on) = 0;
  /// One trace line of the level: `fields` with the scene's name added as "scene".
  virtual void trace(const std::string& event, nlohmann::json fields) = 0;
  /// Timers and tweens given this owner die with the scene.
  virtual std::weak_ptr<void> lifetime() const = 0;
};

class Gadget {
 public:
  /// Where the gadget's objects go in topGrp: between blackhole and ball (trampolines), or
  /// after ball (teleporter pair, then cannon).
  enum class Layer { BelowBall, AboveBall };

  virtual ~Gadget() = default;
  virtual Layer layer() const = 0;

  /// create: build the gadget's objects and bodies into topGrp (called at its layer).
  virtual void build(GadgetContext& scene, engine::Group& topGrp) = 0;
  /// show "did": attach its listeners; hide (both phases): detach them, cancel its steps.
  virtual void show(GadgetContext&) {}
  virtual void hide(GadgetContext&) {}
  /// After the black hole's turn, every frame in every state.
  virtual void onFrame(GadgetContext&) {}
  /// At the end of startRun, at stopRun (before the ball is put back), at the suspend of a run.
  virtual void startRun(GadgetContext&) {}
  virtual void stopRun(GadgetContext&) {}
  virtual void suspend(GadgetContext&) {}
  /// Every touch event on playpause, before any other test.
  virtual void onPlayTouch(GadgetContext&, const engine::TouchEvent&) {}
  /// Every touch event on the draw area in Drawing, before it draws; a gadget may turn the
  /// event into a cancel (the cannon keeps strokes out of its box).
  virtual void onDrawTouch(GadgetContext&, engine::TouchEvent&) {}
};

using Gadgets = std::vector<std::unique_ptr<Gadget>>;
/// Makes the gadgets of a level from its definition, in the order the scene builds them.
using GadgetMaker = std::function<Gadgets(const LevelDefinition&)>;

}  // namespace game
