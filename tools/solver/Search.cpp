// The search: hill climbing from random restarts over headless runs of the level, scoring
// how close a candidate comes to the stars and the hole and, once it wins, how many jittered
// copies of it still win.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "Commands.h"
#include "LevelChecks.h"
#include "Workers.h"

namespace solver {

using levelrun::RunResult;
using levelrun::Solution;
using levelrun::Stroke;
using nlohmann::json;

namespace {

double progress(const RunResult& r) {
  // Every star counts, taken or nearly reached; the hole counts once all three are taken.
  double s = 0;
  for (int k = 0; k < 3; ++k)
    s += r.starTaken[k] ? 1000.0 : 400.0 * (1.0 - std::min(r.closestToStar[k], 400.f) / 400.0);
  if (r.stars == 3) s += r.captured ? 3000 : 1000 - std::min(r.closestToHole, 1000.f);
  return s;
}

constexpr int kSearchTrials = 16;  // jittered copies scored for each winning candidate (`sturdy=N`)
constexpr float kWideJitter = 5;   // half of them moved by up to this many units

struct Scored {
  double value = -1, robust = 0;
  bool wins = false;
  Solution solution;  ///< with the taps the run made
};

/// The share of the runs with one tap moved by 1 to `reach` frames either way (the other taps
/// kept) that still win: how much of a window a person can hit the winning shots have.
double shotShare(Player& p, const Solution& s, int reach) {
  int won = 0, played = 0;
  for (size_t k = 0; k < s.taps.size(); ++k)
    for (int d = -reach; d <= reach; ++d) {
      if (d == 0) continue;
      Solution moved = s;
      moved.taps[k].frame += d;
      ++played;
      if (levelrun::tapProblem(moved.taps).empty() && p.play(moved).wins()) ++won;
    }
  return played ? double(won) / played : 1.0;
}

Scored score(Player& p, const Candidate& c, int trials, int windowReach) {
  RunResult r = p.playCandidate(c, /*recordPath=*/true);
  Scored s;
  s.solution = {c.strokes, r.taps};
  s.value = progress(r);
  // A win counts only as a route every level must have: no stroke through the ball's
  // starting disc (the ball would be kicked at Play), every gadget used, the ball on the
  // screen. A candidate that breaks one scores below the sound ones that come as close.
  const game::LevelDefinition& d = p.level.def;
  const bool clear = levelrun::strokesClearOfBall(levelrun::strokeClearance(s.solution, {d.ballStartX, d.ballStartY}));
  const bool sound = clear && levelrun::gadgetUse(d, r).unused().empty() && levelrun::firstFrameOffScreen(r) < 0;
  if (!sound) {
    s.value -= 2000;
    return s;
  }
  if (r.wins()) {
    s.wins = true;
    // Sturdy against a finger a few units off, and mostly against one a little more off.
    s.robust = (p.jitterShare(s.solution, trials / 2, kJitter, 4242) +
                p.jitterShare(s.solution, trials / 2, kWideJitter, 4343)) /
               2;
    // With `window=R`, as much weight again on the shots won a few frames early or late.
    if (windowReach > 0 && !s.solution.taps.empty())
      s.robust = (s.robust + shotShare(p, s.solution, windowReach)) / 2;
    s.value += 2000 * s.robust;
  }
  return s;
}

std::string readText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void writeAtomically(const std::string& path, const std::string& text) {
  const std::string tmp = path + ".tmp" + std::to_string(getpid());
  std::ofstream(tmp) << text;
  std::rename(tmp.c_str(), path.c_str());
}

}  // namespace

int searchCommand(const Level& level, const std::string& out, const Options& opt, int workers) {
  const int strokes = opt.integer("strokes", 1);
  const int points = opt.integer("points", 2);
  const double seconds = opt.real("seconds", 60);
  const int fires = level.hasCannon() ? opt.integer("fires", 1) : 0;
  // More jittered copies per winning candidate tell sturdy routes apart once 16 all win.
  const int trials = std::max(2, opt.integer("sturdy", kSearchTrials));
  const int windowReach = level.hasCannon() ? std::max(0, opt.integer("window", 0)) : 0;
  const std::string shared = (out == "-" ? std::string("/tmp/inkhole-solver-") + std::to_string(getpid()) : out) + ".search";

  Candidate best;
  double bestValue = -1, bestRobust = 0;
  Solution bestSolution;
  if (opt.has("init")) {
    const Solution init = levelrun::readSolution(opt.o.at("init"));
    best.strokes = init.strokes;
    // The fires of the file, as frames after each loading.
    if (level.hasCannon()) {
      Player p(level);  // a runtime in the parent only until the workers start
      RunResult r = p.play(init);
      size_t k = 0;
      for (const levelrun::Mark& m : r.marks)
        if (m.event == "cannonLoaded" && k < init.taps.size()) best.delays.push_back(init.taps[k++].frame - m.frame);
    }
  }
  while (static_cast<int>(best.delays.size()) < fires) best.delays.push_back(level.swingFrames() / 2);
  const auto t0 = Clock::now();

  // One search: hill climbing from restarts, changing strokes from index `from` on; a
  // restart either refines the best so far or puts random strokes in the free places.
  auto search = [&](size_t from, int freeStrokes, double untilSeconds) {
    writeAtomically(shared, candidateJson(best).dump());
    const auto until = t0 + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(untilSeconds));
    Workers w = spawn(workers, [&](int k, FILE* pipeOut) {
      Player p(level);
      std::mt19937 rng(1234 + k * 7919 + static_cast<unsigned>(from) * 31);
      double mine = -1;
      while (Clock::now() < until) {
        Candidate cur = candidateOf(json::parse(readText(shared)));
        if (freeStrokes > 0 && (cur.strokes.size() < from + freeStrokes || rng() % 2 == 0)) {
          cur.strokes.resize(std::min(cur.strokes.size(), from));
          const int pts = std::uniform_int_distribution<int>(2, std::max(2, points))(rng);
          for (Stroke& s : randomStrokes(rng, freeStrokes, pts)) cur.strokes.push_back(s);
          for (int& d : cur.delays) d = 1 + static_cast<int>(rng() % static_cast<unsigned>(level.swingFrames()));
        }
        Scored s = score(p, cur, trials, windowReach);
        for (int it = 0; it < 250 && Clock::now() < until; ++it) {
          Candidate next = cur;
          mutate(rng, next, 40.f * std::pow(0.985f, float(it)) + 2.f, from, level);
          Scored s2 = score(p, next, trials, windowReach);
          if (s2.value >= s.value) {
            cur = next;
            s = s2;
          }
          if (s.robust >= 1.0) break;
        }
        if (s.value > mine) {
          mine = s.value;
          writeLine(pipeOut, {{"value", s.value}, {"robust", s.robust}, {"wins", s.wins}, {"candidate", candidateJson(cur)},
                              {"solution", json::parse(levelrun::solutionJson(s.solution))}});
        }
      }
    });
    collect(
        w,
        [&](const std::string& line) {
          json j = json::parse(line);
          const double v = j["value"].get<double>();
          if (v > bestValue) {
            bestValue = v;
            bestRobust = j["robust"].get<double>();
            best = candidateOf(j["candidate"]);
            bestSolution = levelrun::parseSolution(j["solution"].dump());
            writeAtomically(shared, candidateJson(best).dump());
            std::printf("  %.0f (robust %.2f, %zu strokes, %zu taps)\n", v, bestRobust, bestSolution.strokes.size(),
                        bestSolution.taps.size());
            std::fflush(stdout);
            // Every winning improvement is kept at once, so a stopped search loses nothing.
            if (out != "-") {
              if (j["wins"].get<bool>()) levelrun::writeSolution(out, bestSolution);
              levelrun::writeSolution(out + ".best", bestSolution);  // the best so far, won or not
            }
          }
          return bestRobust < 1.0;
        },
        until);
  };

  if (opt.has("staged")) {
    // Strokes one at a time: each new stroke is searched with the ones before it fixed.
    for (int k = 0; k < strokes && bestRobust < 1.0; ++k) {
      const size_t from = best.strokes.size();
      search(from, 1, seconds * (k + 1) / (strokes + 1));
      if (best.strokes.size() == from) break;
    }
    if (bestRobust < 1.0) search(0, 0, seconds);
  } else {
    const size_t have = best.strokes.size();
    search(have >= static_cast<size_t>(strokes) ? 0 : have, std::max(0, strokes - static_cast<int>(have)), seconds);
  }
  std::remove(shared.c_str());

  Player p(level);
  const RunResult r = p.play(bestSolution);
  int won = 0;
  const double share = r.wins() ? p.jitterShare(bestSolution, 40, kJitter, 99, &won) : 0;
  std::printf("best: %s, stars %d, %.1f s, %d of 40 jittered trials win (%.0f%%)\n", r.captured ? "captured" : "missed",
              r.stars, r.frames / 30.0, won, 100 * share);
  if (out != "-" && r.wins()) levelrun::writeSolution(out, bestSolution);
  return r.wins() ? 0 : 1;
}

}  // namespace solver
