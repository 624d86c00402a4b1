/*
 * Plays solutions in a level that is entered once, when the player is built. Drags, candidates,
 * jittered copies and the level checks all go through run(), which puts the same end conditions on
 * each of them. They differ only in the solution and the other options they hand over.
 */
#include "Player.h"

#include <stdexcept>

#include "LevelChecks.h"

namespace solver {

using levelrun::RunResult;
using levelrun::Solution;

int Level::swingFrames() const { return levelrun::cannonSwingFrames(def); }

Level findLevel(int world, int number) {
  const game::LevelDefinition* def = game::findLevel(world, number);
  if (!def) throw std::runtime_error("the game has no level " + std::to_string(world) + "-" + std::to_string(number));
  return {world, number, *def};
}

// The members are built in the order the header declares them, which matters here: runner needs
// game, and runs needs runner. The level is kept by reference, so it must outlive the player.
Player::Player(const Level& l) : level(l), game(false, true), runner(game.rt(), l.world, l.number), runs(runner) {
  if (!runner.enter()) throw std::runtime_error(runner.sceneName() + " could not be shown");
}

RunResult Player::run(const Solution& s, levelrun::RunOptions o) {
  o.stopWhenSettled = true;
  // 750 frames, at 30 a second; this and the line above override whatever the caller set.
  o.maxFrames = 25 * 30;
  return runs.run(s, o);
}

RunResult Player::playAsDrag(const Solution& s, const levelrun::DragGrid& grid) {
  levelrun::RunOptions o;
  o.strokeFrames = [grid](const levelrun::Stroke& st) { return levelrun::dragFrames(st, grid); };
  return run(s, o);
}

RunResult Player::playCandidate(const Candidate& c, bool recordPath) {
  levelrun::RunOptions o;
  o.recordPath = recordPath;
  o.useFireDelays = level.hasCannon();
  o.fireDelays = c.delays;
  return run({c.strokes, {}}, o);
}

double Player::jitterShare(const Solution& s, int trials, float amount, unsigned seed, int* won) {
  int n = 0;
  for (int t = 0; t < trials; ++t) {
    // A generator per trial makes copy t depend on seed and t alone, so raising `trials` keeps the
    // earlier copies and adds new ones.
    std::mt19937 rng(seed + 7919u * static_cast<unsigned>(t));
    n += play(jittered(s, amount, rng)).wins();
  }
  if (won) *won = n;
  return trials > 0 ? double(n) / trials : 0;
}

// The returned function holds this player's address and must not be called after the player is
// gone.
levelrun::Play Player::checker() {
  return [this](const Solution& s, const levelrun::RunOptions& o) { return run(s, o); };
}

}  // namespace solver
