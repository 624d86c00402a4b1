// The solver: searches stroke sets that win a level (all three stars, then the black hole)
// by random restarts and hill climbing over headless runs, and prefers sets that still win
// when every point moves by a few units or the strokes are a little thinner or thicker.
//
//   solver SHAPESET.json LEVEL OUT.json [strokes=K] [points=P] [seconds=T] [init=FILE] [threads=N]
//   solver SHAPESET.json LEVEL - survey      how many random single straight lines win
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <map>
#include <mutex>
#include <random>
#include <thread>

#include "LevelSim.h"

using namespace levelsim;

namespace {

double progress(const RunResult& r) {
  // Every star counts, taken or nearly reached; the hole counts once all three are taken.
  double s = 0;
  for (int k = 0; k < 3; ++k)
    s += r.starTaken[k] ? 1000.0 : 400.0 * (1.0 - std::min(r.closestToStar[k], 400.f) / 400.0);
  if (r.stars == 3) s += r.captured ? 3000 : 1000 - std::min(r.closestToHole, 1000.f);
  return s;
}

bool wins(const RunResult& r) { return r.captured && r.stars == 3; }

// Fraction of the nearby variants that still win.
double robustness(const Level& level, const StrokeSet& set) {
  int won = 0, total = 0;
  for (int dx = -3; dx <= 3; dx += 3)
    for (int dy = -3; dy <= 3; dy += 3) {
      StrokeSet moved = set;
      for (Stroke& s : moved)
        for (Pt& p : s) {
          p.x += dx;
          p.y += dy;
        }
      won += wins(run(level, moved));
      ++total;
    }
  for (float w : {10.f, 14.f}) {
    RunOptions o;
    o.strokeWidth = w;
    won += wins(run(level, set, o));
    ++total;
  }
  return double(won) / total;
}

double value(const Level& level, const StrokeSet& set, double* robust) {
  RunResult r = run(level, set);
  double v = progress(r);
  *robust = 0;
  if (wins(r)) {
    *robust = robustness(level, set);
    v += 2000 * *robust;
  }
  return v;
}

void clampPoint(Pt& p, bool first) {
  p.x = std::clamp(p.x, 5.f, 635.f);
  p.y = std::clamp(p.y, first ? 112.f : 105.f, 955.f);
}

StrokeSet randomSet(std::mt19937& rng, int strokes, int points) {
  std::uniform_real_distribution<float> ux(20, 620), uy(120, 940), ua(0, 6.2832f), ul(60, 320);
  StrokeSet set;
  for (int s = 0; s < strokes; ++s) {
    Stroke st;
    Pt p{ux(rng), uy(rng)};
    float a = ua(rng), len = ul(rng) / std::max(1, points - 1);
    for (int k = 0; k < points; ++k) {
      clampPoint(p, k == 0);
      st.push_back(p);
      a += std::normal_distribution<float>(0, 0.5f)(rng);
      p = {p.x + len * std::cos(a), p.y + len * std::sin(a)};
    }
    set.push_back(st);
  }
  return set;
}

void mutate(std::mt19937& rng, StrokeSet& set, float sigma, size_t from = 0) {
  std::uniform_int_distribution<size_t> us(std::min(from, set.size() - 1), set.size() - 1);
  Stroke& st = set[us(rng)];
  std::normal_distribution<float> n(0, sigma);
  int mode = std::uniform_int_distribution<int>(0, 3)(rng);
  if (mode == 0) {  // move the whole stroke
    float dx = n(rng), dy = n(rng);
    for (size_t k = 0; k < st.size(); ++k) {
      st[k].x += dx;
      st[k].y += dy;
      clampPoint(st[k], k == 0);
    }
  } else {
    size_t k = std::uniform_int_distribution<size_t>(0, st.size() - 1)(rng);
    st[k].x += n(rng);
    st[k].y += n(rng);
    clampPoint(st[k], k == 0);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: solver SHAPESET.json LEVEL OUT.json [strokes=K] [points=P] [seconds=T] [init=FILE]\n";
    return 2;
  }
  std::map<std::string, std::string> opt;
  for (int k = 4; k < argc; ++k) {
    std::string a = argv[k];
    auto eq = a.find('=');
    opt[a.substr(0, eq)] = eq == std::string::npos ? "1" : a.substr(eq + 1);
  }
  Level level = loadLevel(1, std::stoi(argv[2]), argv[1]);
  const int strokes = opt.count("strokes") ? std::stoi(opt["strokes"]) : 1;
  const int points = opt.count("points") ? std::stoi(opt["points"]) : 2;
  const double seconds = opt.count("seconds") ? std::stod(opt["seconds"]) : 60;

  if (opt.count("survey")) {
    RunResult none = run(level, {});
    std::printf("no stroke: %s, stars %d\n", none.captured ? "CAPTURED" : "missed", none.stars);
    std::mt19937 rng(7);
    int tries = opt.count("tries") ? std::stoi(opt["tries"]) : 20000, won = 0, three = 0;
    for (int t = 0; t < tries; ++t) {
      RunResult r = run(level, randomSet(rng, 1, 2));
      won += r.captured;
      three += wins(r);
    }
    std::printf("single straight lines: %d of %d capture, %d win with three stars\n", won, tries, three);
    return 0;
  }

  const std::string out = argv[3];
  StrokeSet init;
  if (opt.count("init")) init = readStrokes(opt["init"]);
  std::mutex mu;
  StrokeSet best = init;
  double bestValue = -1, bestRobust = 0;
  if (!init.empty()) bestValue = value(level, init, &bestRobust);
  auto t0 = std::chrono::steady_clock::now();
  auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(); };
  const unsigned n = opt.count("threads") ? std::stoul(opt["threads"]) : std::max(1u, std::thread::hardware_concurrency() - 2);

  // One search: hill climbing from restarts, changing strokes from index `from` on; a restart
  // either refines the best so far or replaces the free strokes with random ones.
  auto search = [&](size_t from, int freeStrokes, double until) {
    std::atomic<bool> done{false};
    auto worker = [&](unsigned seed) {
      std::mt19937 rng(seed);
      while (!done) {
        StrokeSet cur;
        {
          std::lock_guard<std::mutex> l(mu);
          cur = best;
        }
        if (freeStrokes > 0 && (cur.size() < from + freeStrokes || rng() % 2 == 0)) {
          cur.resize(from);
          int pts = std::uniform_int_distribution<int>(2, std::max(2, points))(rng);
          for (Stroke& s : randomSet(rng, freeStrokes, pts)) cur.push_back(s);
        }
        double robust = 0, v = value(level, cur, &robust);
        for (int it = 0; it < 250 && !done; ++it) {
          StrokeSet next = cur;
          float sigma = 40.f * std::pow(0.985f, float(it)) + 2.f;
          mutate(rng, next, sigma, from);
          double r2 = 0, v2 = value(level, next, &r2);
          if (v2 >= v) {
            cur = next;
            v = v2;
            robust = r2;
          }
        }
        std::lock_guard<std::mutex> l(mu);
        if (v > bestValue) {
          bestValue = v;
          best = cur;
          bestRobust = robust;
          std::printf("  %.0f (robust %.2f, %zu strokes)\n", v, robust, best.size());
          std::fflush(stdout);
          // Every winning improvement is kept at once, so a stopped search loses nothing.
          if (robust > 0 && out != "-") writeStrokes(out, best);
          if (out != "-") writeStrokes(out + ".best", best);  // the best so far, won or not
        }
        if (bestRobust >= 1.0 || elapsed() > until) done = true;
      }
    };
    std::vector<std::thread> pool;
    for (unsigned k = 0; k < n; ++k) pool.emplace_back(worker, 1234 + k * 7919 + static_cast<unsigned>(from) * 31);
    for (auto& t : pool) t.join();
  };

  if (opt.count("staged")) {
    // Strokes one at a time: each new stroke is searched with the ones before it fixed.
    const int stages = strokes;
    for (int k = 0; k < stages && bestRobust < 1.0; ++k) {
      size_t from = best.size();
      search(from, 1, seconds * (k + 1) / (stages + 1));
      if (best.size() == from) break;
    }
    if (bestRobust < 1.0) search(0, 0, seconds);
  } else {
    search(init.size() >= static_cast<size_t>(strokes) ? 0 : init.size(),
           std::max(0, strokes - static_cast<int>(init.size())), seconds);
  }
  RunResult r = run(level, best);
  std::printf("best: %s, stars %d, %.1f s, robust %.2f\n", r.captured ? "captured" : "missed", r.stars,
              r.seconds, bestRobust);
  if (std::string(argv[3]) != "-") writeStrokes(argv[3], best);
  return wins(r) ? 0 : 1;
}
