// One process's game for the solver: a headless runtime with one level entered once, as a
// fresh game enters it, and every run played in a forked copy of that state.
#pragma once

#include <random>

#include "Candidate.h"
#include "Drag.h"
#include "ForkedRuns.h"
#include "LevelChecks.h"
#include "LevelRun.h"
#include "game/app/HeadlessGame.h"
#include "game/levels/LevelDefinition.h"

namespace solver {

struct Level {
  int world = 1, number = 1;
  game::LevelDefinition def;
  bool hasCannon() const { return def.cannon.has_value(); }
  /// Frames of one whole swing of the cannon (there and back, with a rest at each bound).
  int swingFrames() const;
};

/// The level of the game's tables; throws std::runtime_error when the game has none.
Level findLevel(int world, int number);

struct Player {
  explicit Player(const Level& l);
  const Level& level;
  game::HeadlessGame game;
  levelrun::LevelRunner runner;
  levelrun::ForkedRuns runs;

  /// One run that ends once nothing more can happen, at most 25 seconds.
  levelrun::RunResult run(const levelrun::Solution& s, levelrun::RunOptions o);
  levelrun::RunResult play(const levelrun::Solution& s) { return run(s, {}); }
  /// The solution with its strokes drawn as a mouse drags them on `grid`.
  levelrun::RunResult playAsDrag(const levelrun::Solution& s, const levelrun::DragGrid& grid);
  levelrun::RunResult playCandidate(const Candidate& c, bool recordPath = false);
  /// The share of `trials` jittered copies that win (the same copies for the same seed).
  double jitterShare(const levelrun::Solution& s, int trials, float amount, unsigned seed, int* won = nullptr);
  /// The play function of the level checks.
  levelrun::Play checker();
};

}  // namespace solver
