// The places where a world's gadgets (trampoline, cannon, teleporter pair) join the one
// level scene, so that Worlds 2 to 4 add them without a copy of the scene.
//
// The scene calls every gadget of its level at each hook, in the order the gadgets were made.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Display.h"
#include "engine/Touch.h"
#include "game/levels/LevelDefinition.h"

namespace game {

class LevelScene;

class Gadget {
 public:
  /// Where the gadget's objects go in topGrp: between blackhole and ball (trampolines), or
  /// after ball (teleporter pair, then cannon).
  enum class Layer { BelowBall, AboveBall };

  virtual ~Gadget() = default;
  virtual Layer layer() const = 0;

  /// create: build the gadget's objects and bodies into topGrp (called at its layer).
  virtual void build(LevelScene& scene, engine::Group& topGrp) = 0;
  /// show "did": attach its listeners; hide (both phases): detach them, cancel its steps.
  virtual void show(LevelScene&) {}
  virtual void hide(LevelScene&) {}
  /// After the black hole's turn, every frame in every state.
  virtual void onFrame(LevelScene&) {}
  /// At the end of startRun, at stopRun (before the ball is put back), at the suspend of a run.
  virtual void startRun(LevelScene&) {}
  virtual void stopRun(LevelScene&) {}
  virtual void suspend(LevelScene&) {}
  /// Every touch event on playpause, before any other test.
  virtual void onPlayTouch(LevelScene&, const engine::TouchEvent&) {}
  /// Every touch event on the draw area in Drawing, before it draws; a gadget may turn the
  /// event into a cancel (the cannon keeps strokes out of its box).
  virtual void onDrawTouch(LevelScene&, engine::TouchEvent&) {}
  /// Whether create ends with one onFrame (Worlds 1 and 2 do; a cannon world does not).
  virtual bool allowsFirstFrameAtCreate() const { return true; }
};

/// Makes the gadgets of a level from its definition (World 1: none).
using GadgetMaker = std::function<std::vector<std::unique_ptr<Gadget>>(const LevelDefinition&)>;
/// Install the maker (the gadgets' own code does it at start-up); null removes it.
void setGadgetMaker(GadgetMaker maker);
std::vector<std::unique_ptr<Gadget>> makeGadgets(const LevelDefinition& definition);

}  // namespace game
