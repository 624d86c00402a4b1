// The places where a world's gadgets (trampoline, cannon, teleporter pair) join the one
// level scene, so that Worlds 2 to 4 add them without a copy of the scene.
//
// A gadget sees the scene only through a GadgetContext: the level's definition, the ball,
// the sound switch, the effect player and the scene's lifetime. The scene calls every gadget
// of its level at each hook, in the order the gadgets were made.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Display.h"
#include "engine/Touch.h"
#include "game/levels/LevelDefinition.h"

namespace game {

/// The narrow view of the level scene that its gadgets get.
class GadgetContext {
 public:
  virtual ~GadgetContext() = default;
  virtual const LevelDefinition& level() const = 0;
  /// The ball's picture; it has a dynamic body only from Play until Stop, a suspend or the
  /// capture.
  virtual engine::Image& ball() = 0;
  /// The options' sound-effects switch (`S` is 1).
  virtual bool soundEffectsOn() const = 0;
  /// Plays an effect once when sound effects are on.
  virtual void playEffect(engine::SoundId sound, engine::Channel& channel) = 0;
  /// Timers and tweens given this owner die with the scene.
  virtual std::weak_ptr<void> lifetime() const = 0;
  /// The scene's name, for trace events and warnings.
  virtual const std::string& sceneName() const = 0;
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
