/*
 * Holds the moves of the search and the JSON form of a candidate. randomStrokes makes fresh
 * strokes and mutate changes a candidate in place; both pass the points they set through
 * clampPoint. jittered instead works on a copy of a finished solution and neither rounds nor
 * clamps. Randomness comes from the caller's generator, so the order of draws is part of a
 * repeatable result.
 */
#include "Candidate.h"

#include <algorithm>
#include <cmath>

#include "Player.h"

namespace solver {


using levelrun::Solution;
using levelrun::Stroke;
using nlohmann::json;

json candidateJson(const Candidate& c) {
  json strokes = json::array();
  for (const Stroke& s : c.strokes) {
    json st = json::array();
    for (const engine::Vec2& p : s) st.push_back({p.x, p.y});
    strokes.push_back(st);
  }
  return {{"strokes", strokes}, {"delays", c.delays}};
}

Candidate candidateOf(const json& j) {
  Candidate c;
  for (const auto& s : j.at("strokes")) {
    Stroke st;
    for (const auto& p : s) st.push_back({p.at(0).get<float>(), p.at(1).get<float>()});
    c.strokes.push_back(st);
  }
  // A candidate without "delays" reads as one with no fire moments.
  c.delays = j.value("delays", std::vector<int>{});
  return c;
}

Solution jittered(const Solution& s, float amount, std::mt19937& rng) {
  std::uniform_real_distribution<float> angle(0, 6.2831853f), unit(0, 1);
  auto move = [&](float& x, float& y) {
    // The square root spreads points evenly over the disc: a quarter of its area lies within half
    // the radius, and a draw of 0.25 gives exactly half of amount.
    const float a = angle(rng), r = amount * std::sqrt(unit(rng));
    x += r * std::cos(a);
    y += r * std::sin(a);
  };
  Solution out = s;
  for (Stroke& st : out.strokes)
    for (engine::Vec2& p : st) move(p.x, p.y);
  for (levelrun::Tap& t : out.taps) move(t.x, t.y);
  return out;
}

void clampPoint(engine::Vec2& p, bool first) {
  p.x = std::round(std::clamp(p.x, 5.f, 635.f));
  p.y = std::round(std::clamp(p.y, first ? 112.f : 105.f, 955.f));  // strokes begin below the HUD
}

std::vector<Stroke> randomStrokes(std::mt19937& rng, int strokes, int points) {
  std::uniform_real_distribution<float> ux(20, 620), uy(120, 940), ua(0, 6.2832f), ul(60, 320);
  std::vector<Stroke> set;
  for (int s = 0; s < strokes; ++s) {
    Stroke st;
    engine::Vec2 p{ux(rng), uy(rng)};
    // The drawn length is shared among the segments: 300 units over 4 points gives steps of 100.
    // The max avoids dividing by zero for a single point.
    float a = ua(rng), len = ul(rng) / std::max(1, points - 1);
    for (int k = 0; k < points; ++k) {
      // Clamping before the next step makes the walk go on from the kept point, not from one off
      // the screen.
      clampPoint(p, k == 0);
      st.push_back(p);
      a += std::normal_distribution<float>(0, 0.5f)(rng);
      p = {p.x + len * std::cos(a), p.y + len * std::sin(a)};
    }
    set.push_back(st);
  }
  return set;
}

void mutate(std::mt19937& rng, Candidate& c, float sigma, size_t from, const Level& level) {
  if (level.hasCannon() && !c.delays.empty() && (c.strokes.empty() || rng() % 4 == 0)) {
    int& d = c.delays[rng() % c.delays.size()];
    // One time in three the delay is drawn anew from 1 to swingFrames(), which must be positive;
    // otherwise it shifts by -3 to +3, but not below 1.
    if (rng() % 3 == 0)
      d = 1 + static_cast<int>(rng() % static_cast<unsigned>(level.swingFrames()));
    else
      d = std::max(1, d + static_cast<int>(rng() % 7) - 3);
    return;
  }
  if (c.strokes.empty()) return;
  // A from beyond the end is lowered to the last index, so the last stroke is changed.
  std::uniform_int_distribution<size_t> us(std::min(from, c.strokes.size() - 1), c.strokes.size() - 1);
  Stroke& st = c.strokes[us(rng)];
  std::normal_distribution<float> n(0, sigma);
  if (rng() % 4 == 0) {  // move the whole stroke
    const float dx = n(rng), dy = n(rng);
    for (size_t k = 0; k < st.size(); ++k) {
      st[k].x += dx;
      st[k].y += dy;
      // Points are clamped one by one, so a stroke pushed against an edge changes its shape.
      clampPoint(st[k], k == 0);
    }
  } else {
    const size_t k = std::uniform_int_distribution<size_t>(0, st.size() - 1)(rng);
    st[k].x += n(rng);
    st[k].y += n(rng);
    clampPoint(st[k], k == 0);
  }
}

}  // namespace solver
