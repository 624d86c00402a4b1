/*
 * Judges a level in two ways: by playing it many times through the caller's play function with
 * other fire moments, and by measuring stored strokes or the marks and path of a finished run.
 * Nothing is kept between calls, so each answer rests on its arguments and on play giving the same
 * result for the same input. The searches ask for runs that stop once settled, which keeps the
 * many losing runs short.
 */
#include "LevelChecks.h"

#include <algorithm>
#include <cmath>

#include "engine/Runtime.h"
#include "game/gadgets/Trampoline.h"

namespace levelrun {

// With angles from 0 to 90 and a step of 1.5 the swing is 60 frames up, 60 back and 2 at the
// bounds: 122.
int cannonSwingFrames(const game::LevelDefinition& def) {
  if (!def.cannon || def.cannon->cannonSweepStep <= 0) return 1;
  const auto& c = *def.cannon;
  return 2 * static_cast<int>(std::lround((c.cannonMaxAngle - c.cannonMinAngle) / c.cannonSweepStep)) + 2;
}

namespace {

int loadings(const RunResult& r) {
  return static_cast<int>(std::count_if(r.marks.begin(), r.marks.end(),
                                        [](const Mark& m) { return m.event == "cannonLoaded"; }));
}

}  // namespace

NoStrokeReport searchWithoutStroke(const Play& play, const game::LevelDefinition& def, int secondStep,
                                   bool stopAtCapture) {
  NoStrokeReport rep;
  // Counts a run and keeps the best; true means the search may end. A capture beats any run
  // without one, so a capture with one star replaces three stars uncaptured. On a tie the earlier
  // run stays.
  auto note = [&](const RunResult& r) {
    ++rep.runs;
    const FreeRun run{r.captured, r.stars, r.taps};
    rep.captures += r.captured;
    rep.threeStars += r.stars == 3;
    const bool better = rep.runs == 1 || (run.captured && !rep.best.captured) ||
                        (run.captured == rep.best.captured && run.stars > rep.best.stars);
    if (better) rep.best = run;
    return r.captured && stopAtCapture;
  };
  RunOptions o;
  o.stopWhenSettled = true;
  const RunResult alone = play({}, o);
  rep.playAlone = {alone.captured, alone.stars, {}};
  // note stands first so that Play alone is counted on every level. If the ball was never loaded
  // in that run, there is no loading for a fire delay to count from.
  if (note(alone) || !def.cannon || loadings(alone) == 0) return rep;
  const int swing = cannonSwingFrames(def);
  o.useFireDelays = true;
  for (int d1 = 1; d1 <= swing; ++d1) {
    o.fireDelays = {d1};
    const RunResult one = play({}, o);
    if (note(one)) return rep;
    if (loadings(one) < 2) continue;
    // Each first shot starts the second's steps at another phase, so that together they
    // cover every second moment.
    const int step = std::max(1, secondStep);
    // With a step of 4, a first delay of 1 tries 2, 6, 10 and so on, and a first delay of 4 tries
    // 1, 5, 9.
    for (int d2 = 1 + d1 % step; d2 <= swing; d2 += step) {
      o.fireDelays = {d1, d2};
      if (note(play({}, o))) return rep;
    }
  }
  return rep;
}

std::vector<ShotWindow> shotWindows(const Play& play, const Solution& stored, int reach) {
  RunOptions o;
  o.stopWhenSettled = true;
  auto winsWith = [&](size_t k, int frame) {
    Solution s = stored;
    s.taps[k].frame = frame;
    // Moving one tap can bring it too close to its neighbour. That counts as a loss here, because
    // playing such taps throws.
    if (!tapProblem(s.taps).empty()) return false;
    return play(s, o).wins();
  };
  std::vector<ShotWindow> out;
  const bool storedWins = play(stored, o).wins();
  for (size_t k = 0; k < stored.taps.size(); ++k) {
    ShotWindow w;
    // The window grows from the stored frame and stops at the first loss on each side. With the
    // stored frame 100 and wins in 98 to 103 and in 105, it is 98 to 103.
    w.stored = w.first = w.last = stored.taps[k].frame;
    w.storedWins = storedWins;
    if (storedWins) {
      while (w.stored - w.first < reach && winsWith(k, w.first - 1)) --w.first;
      while (w.last - w.stored < reach && winsWith(k, w.last + 1)) ++w.last;
    }
    out.push_back(w);
  }
  return out;
}

float strokeClearance(const Solution& s, engine::Vec2 c) {
  float best = 1e9f;
  auto toPoint = [&](engine::Vec2 p) { return std::hypot(p.x - c.x, p.y - c.y); };
  for (const Stroke& st : s.strokes) {
    if (st.size() == 1) best = std::min(best, toPoint(st[0]));
    for (size_t k = 1; k < st.size(); ++k) {
      const engine::Vec2 a = st[k - 1], b = st[k];
      const float dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
      // t is the place along the segment nearest to c, held between its ends. From (0, 0) to (10,
      // 0) with c at (13, 4), t is 1.3, cut to 1, and the distance is 5. Two equal points would
      // divide by zero, so t is 0.
      const float t = len2 > 0 ? std::clamp(((c.x - a.x) * dx + (c.y - a.y) * dy) / len2, 0.f, 1.f) : 0.f;
      best = std::min(best, toPoint({a.x + t * dx, a.y + t * dy}));
    }
  }
  return best;
}

int strokePointsOffScreen(const Solution& s) {
  int off = 0;
  for (const Stroke& st : s.strokes)
    for (const engine::Vec2& p : st)
      off += !(p.x >= 0 && p.x < engine::kContentWidth && p.y >= 0 && p.y < engine::kContentHeight);
  return off;
}

std::vector<std::string> GadgetUse::unused() const {
  std::vector<std::string> out;
  for (size_t k = 0; k < padTouched.size(); ++k)
    if (!padTouched[k]) out.push_back("pad " + std::to_string(k + 1));
  if (cannon && !fired) out.push_back("the cannon");
  if (teleporter && !teleported) out.push_back("the teleporter");
  return out;
}

GadgetUse gadgetUse(const game::LevelDefinition& def, const RunResult& route) {
  GadgetUse u;
  u.padTouched.assign(def.trampolines.size(), false);
  u.cannon = def.cannon.has_value();
  u.teleporter = def.teleporter.has_value();
  for (const Mark& m : route.marks) {
    if (m.event == "trampoline") {
      for (size_t k = 0; k < u.padTouched.size(); ++k)
        if (m.what == game::trampolineName(k)) u.padTouched[k] = true;
    }
    u.fired = u.fired || m.event == "cannonFire";
    u.teleported = u.teleported || m.event == "teleport";
  }
  return u;
}

int firstFrameOffScreen(const RunResult& route, engine::Vec2* where) {
  // The path holds one point per frame from frame 0, so the index is the frame. A run made without
  // recordPath has no path and gives -1.
  for (size_t f = 0; f < route.path.size(); ++f) {
    const engine::Vec2 p = route.path[f];
    if (p.x < 0 || p.x > engine::kContentWidth || p.y < 0 || p.y > engine::kContentHeight) {
      if (where) *where = p;
      return static_cast<int>(f);
    }
  }
  return -1;
}

}  // namespace levelrun
