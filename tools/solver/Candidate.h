// What the solver changes: the strokes, and on a cannon level the frames from each loading of
// the cannon to its fire; and the random strokes and moves of the search.
#pragma once

#include <random>
#include <vector>

#include <nlohmann/json.hpp>

#include "Solution.h"

namespace solver {

struct Level;

struct Candidate {
  std::vector<levelrun::Stroke> strokes;
  std::vector<int> delays;
};

nlohmann::json candidateJson(const Candidate& c);
Candidate candidateOf(const nlohmann::json& j);

/// Every point of the solution (strokes and taps) moved by up to `amount` units.
levelrun::Solution jittered(const levelrun::Solution& s, float amount, std::mt19937& rng);

/// Whole units inside the screen, below the HUD for a stroke's first point: what is scored
/// is what is kept.
void clampPoint(engine::Vec2& p, bool first);
/// `strokes` random strokes of `points` points, gently bending.
std::vector<levelrun::Stroke> randomStrokes(std::mt19937& rng, int strokes, int points);
/// One small change: a fire moment, a whole stroke moved, or one point moved (strokes from
/// index `from` on).
void mutate(std::mt19937& rng, Candidate& c, float sigma, size_t from, const Level& level);

}  // namespace solver
