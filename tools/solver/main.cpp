// The solver: searches solutions that win a level (all three stars, then the black hole) by
// random restarts and hill climbing over headless runs of the game's own level scene, and
// prefers solutions that still win when every point is moved by a few units. On a level with
// a cannon it searches the moment of each fire too: the tap comes at the cannon's centre a
// number of frames after the cannon is loaded, a number the search changes like a point.
//
//   solver WORLD LEVEL OUT.json [strokes=K] [points=P] [seconds=T] [init=FILE] [staged]
//                               [fires=F] [workers=N]
//   solver WORLD LEVEL - survey [tries=N]              how many random single lines win
//   solver WORLD LEVEL FILE jitter [trials=N] [amount=A]
//                               the share of trials, each point of FILE moved by up to A
//                               units (3) in any direction, that still win with three stars
//   solver WORLD LEVEL FILE drag       the share that wins with three stars when FILE's
//                               strokes are drawn as a mouse drags them, on the desktop
//                               window's pixel grid and on screens of 0.5 to 2 pixels a unit
//
// The level is the game's, with the terrain of the build's assets (build after editing the
// outlines). Every worker is a process of its own (the game runs one runtime per process),
// one per core unless workers= says otherwise.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "Drag.h"
#include "LevelRun.h"
#include "game/app/HeadlessGame.h"
#include "game/levels/LevelDefinition.h"

using engine::Vec2;
using levelrun::RunResult;
using levelrun::Solution;
using levelrun::Stroke;
using nlohmann::json;

namespace {

using Clock = std::chrono::steady_clock;

struct Level {
  int world = 1, number = 1;
  game::LevelDefinition def;
  bool hasCannon() const { return def.cannon.has_value(); }
  /// Frames of one whole swing of the cannon (there and back, with a rest at each bound).
  int swingFrames() const {
    if (!def.cannon || def.cannon->cannonSweepStep <= 0) return 1;
    const auto& c = *def.cannon;
    return 2 * static_cast<int>(std::lround((c.cannonMaxAngle - c.cannonMinAngle) / c.cannonSweepStep)) + 2;
  }
};

/// A candidate: the strokes, and for a cannon level the frames from each loading to its fire.
struct Candidate {
  std::vector<Stroke> strokes;
  std::vector<int> delays;
};

json candidateJson(const Candidate& c) {
  json strokes = json::array();
  for (const Stroke& s : c.strokes) {
    json st = json::array();
    for (const Vec2& p : s) st.push_back({p.x, p.y});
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
  c.delays = j.value("delays", std::vector<int>{});
  return c;
}

/// Every point of the solution (strokes and taps) moved by up to `amount` units.
Solution jittered(const Solution& s, float amount, std::mt19937& rng) {
  std::uniform_real_distribution<float> angle(0, 6.2831853f), unit(0, 1);
  auto move = [&](float& x, float& y) {
    const float a = angle(rng), r = amount * std::sqrt(unit(rng));
    x += r * std::cos(a);
    y += r * std::sin(a);
  };
  Solution out = s;
  for (Stroke& st : out.strokes)
    for (Vec2& p : st) move(p.x, p.y);
  for (levelrun::Tap& t : out.taps) move(t.x, t.y);
  return out;
}

json resultJson(const RunResult& r) {
  json taps = json::array(), marks = json::array();
  for (const levelrun::Tap& t : r.taps) taps.push_back({t.frame, t.x, t.y});
  for (const levelrun::Mark& m : r.marks) marks.push_back({m.frame, m.event, m.at.x, m.at.y});
  return {{"shown", r.shown},   {"captured", r.captured}, {"stars", r.stars},
          {"taken", r.starTaken}, {"frames", r.frames},   {"closest", r.closestToStar},
          {"hole", r.closestToHole}, {"taps", taps},      {"marks", marks}};
}

RunResult resultOf(const json& j) {
  RunResult r;
  r.shown = j.at("shown");
  r.captured = j.at("captured");
  r.stars = j.at("stars");
  r.starTaken = j.at("taken").get<std::array<bool, 3>>();
  r.frames = j.at("frames");
  r.closestToStar = j.at("closest").get<std::array<float, 3>>();
  r.closestToHole = j.at("hole");
  for (const auto& t : j.at("taps")) r.taps.push_back({t[0].get<int>(), t[1].get<float>(), t[2].get<float>()});
  for (const auto& m : j.at("marks"))
    r.marks.push_back({m[0].get<int>(), m[1].get<std::string>(), {m[2].get<float>(), m[3].get<float>()}});
  return r;
}

/// One worker's game: a headless runtime of its own with the level entered once, as a fresh
/// game enters it. Each run is played in a forked copy of that state, because the physics
/// world keeps traces of every run before (the order of its contacts): only a first entry
/// repeats exactly what the game, the tests and the binary do with the stored solution.
struct Player {
  explicit Player(const Level& l) : level(l), game(false, true), runner(game.rt(), l.world, l.number) {
    if (!runner.enter()) throw std::runtime_error(runner.sceneName() + " could not be shown");
  }
  const Level& level;
  game::HeadlessGame game;
  levelrun::LevelRunner runner;

  RunResult run(const Solution& s, levelrun::RunOptions o) {
    o.stopWhenSettled = true;
    o.maxFrames = 25 * 30;
    int fd[2];
    if (pipe(fd) != 0) throw std::runtime_error("no pipe for a run");
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("no process for a run");
    if (pid == 0) {
      close(fd[0]);
      std::string text;
      try {
        text = resultJson(runner.playEntered(s, o)).dump();
      } catch (const std::exception& e) {
        text = json{{"error", e.what()}}.dump();
      }
      for (size_t done = 0; done < text.size();) {
        const ssize_t n = write(fd[1], text.data() + done, text.size() - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
      }
      _exit(0);
    }
    close(fd[1]);
    std::string text;
    char buf[65536];
    for (ssize_t n; (n = read(fd[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
    close(fd[0]);
    waitpid(pid, nullptr, 0);
    const json j = json::parse(text);
    if (j.contains("error")) throw std::runtime_error(j["error"].get<std::string>());
    return resultOf(j);
  }
  RunResult play(const Solution& s) { return run(s, {}); }
  RunResult playAsDrag(const Solution& s, const levelrun::DragGrid& grid) {
    levelrun::RunOptions o;
    o.strokeFrames = [grid](const Stroke& st) { return levelrun::dragFrames(st, grid); };
    return run(s, o);
  }
  RunResult playCandidate(const Candidate& c) {
    levelrun::RunOptions o;
    o.useFireDelays = level.hasCannon();
    o.fireDelays = c.delays;
    return run({c.strokes, {}}, o);
  }
  /// The share of `trials` jittered copies that win (the same copies for the same seed).
  double jitterShare(const Solution& s, int trials, float amount, unsigned seed, int* won = nullptr) {
    int n = 0;
    for (int t = 0; t < trials; ++t) {
      std::mt19937 rng(seed + 7919u * static_cast<unsigned>(t));
      n += play(jittered(s, amount, rng)).wins();
    }
    if (won) *won = n;
    return trials > 0 ? double(n) / trials : 0;
  }
};

double progress(const RunResult& r) {
  // Every star counts, taken or nearly reached; the hole counts once all three are taken.
  double s = 0;
  for (int k = 0; k < 3; ++k)
    s += r.starTaken[k] ? 1000.0 : 400.0 * (1.0 - std::min(r.closestToStar[k], 400.f) / 400.0);
  if (r.stars == 3) s += r.captured ? 3000 : 1000 - std::min(r.closestToHole, 1000.f);
  return s;
}

constexpr int kSearchTrials = 16;  // jittered copies scored for each winning candidate
constexpr float kJitter = 3;

struct Scored {
  double value = -1, robust = 0;
  bool wins = false;
  Solution solution;  ///< with the taps the run made
};

Scored score(Player& p, const Candidate& c) {
  RunResult r = p.playCandidate(c);
  Scored s;
  s.solution = {c.strokes, r.taps};
  s.value = progress(r);
  if (r.wins()) {
    s.wins = true;
    s.robust = p.jitterShare(s.solution, kSearchTrials, kJitter, 4242);
    s.value += 2000 * s.robust;
  }
  return s;
}

void clampPoint(Vec2& p, bool first) {
  // Whole units, as a solution is stored: what is scored is what is kept.
  p.x = std::round(std::clamp(p.x, 5.f, 635.f));
  p.y = std::round(std::clamp(p.y, first ? 112.f : 105.f, 955.f));  // strokes begin below the HUD
}

std::vector<Stroke> randomStrokes(std::mt19937& rng, int strokes, int points) {
  std::uniform_real_distribution<float> ux(20, 620), uy(120, 940), ua(0, 6.2832f), ul(60, 320);
  std::vector<Stroke> set;
  for (int s = 0; s < strokes; ++s) {
    Stroke st;
    Vec2 p{ux(rng), uy(rng)};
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

void mutate(std::mt19937& rng, Candidate& c, float sigma, size_t from, const Level& level) {
  if (level.hasCannon() && !c.delays.empty() && (c.strokes.empty() || rng() % 4 == 0)) {
    int& d = c.delays[rng() % c.delays.size()];
    if (rng() % 3 == 0)
      d = 1 + static_cast<int>(rng() % static_cast<unsigned>(level.swingFrames()));
    else
      d = std::max(1, d + static_cast<int>(rng() % 7) - 3);
    return;
  }
  if (c.strokes.empty()) return;
  std::uniform_int_distribution<size_t> us(std::min(from, c.strokes.size() - 1), c.strokes.size() - 1);
  Stroke& st = c.strokes[us(rng)];
  std::normal_distribution<float> n(0, sigma);
  if (rng() % 4 == 0) {  // move the whole stroke
    const float dx = n(rng), dy = n(rng);
    for (size_t k = 0; k < st.size(); ++k) {
      st[k].x += dx;
      st[k].y += dy;
      clampPoint(st[k], k == 0);
    }
  } else {
    const size_t k = std::uniform_int_distribution<size_t>(0, st.size() - 1)(rng);
    st[k].x += n(rng);
    st[k].y += n(rng);
    clampPoint(st[k], k == 0);
  }
}

// ---- Worker processes ---------------------------------------------------------------------

struct Workers {
  std::vector<pid_t> pids;
  std::vector<FILE*> pipes;
};

/// Forks n workers; worker k runs body(k, out) and its lines come back to the parent.
template <class Body>
Workers spawn(int n, Body body) {
  Workers w;
  std::fflush(stdout);
  for (int k = 0; k < n; ++k) {
    int fd[2];
    if (pipe(fd) != 0) throw std::runtime_error("no pipe for a worker");
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("no worker process");
    if (pid == 0) {
      close(fd[0]);
      for (FILE* f : w.pipes) std::fclose(f);
      FILE* out = fdopen(fd[1], "w");
      int status = 0;
      try {
        body(k, out);
      } catch (const std::exception& e) {
        std::fprintf(stderr, "solver worker %d: %s\n", k, e.what());
        status = 1;
      }
      std::fflush(out);
      _exit(status);
    }
    close(fd[1]);
    w.pids.push_back(pid);
    w.pipes.push_back(fdopen(fd[0], "r"));
  }
  return w;
}

/// Reads the workers' lines as they come; `onLine` returns false to stop them all.
template <class OnLine>
void collect(Workers& w, OnLine onLine, Clock::time_point until = Clock::time_point::max()) {
  std::vector<std::string> partial(w.pipes.size());
  size_t open = w.pipes.size();
  bool stop = false;
  while (open > 0 && !stop) {
    std::vector<pollfd> fds;
    std::vector<size_t> which;
    for (size_t k = 0; k < w.pipes.size(); ++k)
      if (w.pipes[k]) {
        fds.push_back({fileno(w.pipes[k]), POLLIN, 0});
        which.push_back(k);
      }
    const int timeout = until == Clock::time_point::max() ? 1000 : 200;
    if (poll(fds.data(), fds.size(), timeout) < 0) break;
    for (size_t i = 0; i < fds.size() && !stop; ++i) {
      if (!(fds[i].revents & (POLLIN | POLLHUP))) continue;
      const size_t k = which[i];
      char buf[65536];
      const ssize_t got = read(fds[i].fd, buf, sizeof buf);
      if (got <= 0) {
        std::fclose(w.pipes[k]);
        w.pipes[k] = nullptr;
        --open;
        continue;
      }
      partial[k].append(buf, static_cast<size_t>(got));
      for (size_t nl; !stop && (nl = partial[k].find('\n')) != std::string::npos;) {
        std::string line = partial[k].substr(0, nl);
        partial[k].erase(0, nl + 1);
        if (!onLine(line)) stop = true;
      }
    }
    if (until != Clock::time_point::max() && Clock::now() > until + std::chrono::seconds(2)) stop = true;
  }
  for (pid_t pid : w.pids) kill(pid, SIGTERM);
  for (pid_t pid : w.pids) waitpid(pid, nullptr, 0);
  for (FILE* f : w.pipes)
    if (f) std::fclose(f);
  w.pipes.clear();
  w.pids.clear();
}

void writeLine(FILE* out, const json& j) {
  std::fputs((j.dump() + "\n").c_str(), out);
  std::fflush(out);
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

// ---- Commands -------------------------------------------------------------------------------

struct Options {
  std::map<std::string, std::string> o;
  int integer(const std::string& k, int d) const { return o.count(k) ? std::stoi(o.at(k)) : d; }
  double real(const std::string& k, double d) const { return o.count(k) ? std::stod(o.at(k)) : d; }
  bool has(const std::string& k) const { return o.count(k) != 0; }
};

int jitterCommand(const Level& level, const std::string& file, const Options& opt, int workers) {
  const Solution s = levelrun::readSolution(file);
  const int trials = opt.integer("trials", 100);
  const float amount = static_cast<float>(opt.real("amount", kJitter));
  const int n = std::max(1, std::min(workers, trials));
  Workers w = spawn(n, [&](int k, FILE* out) {
    Player p(level);
    int won = 0, done = 0;
    for (int t = k; t < trials; t += n, ++done) {
      std::mt19937 rng(1000u + 7919u * static_cast<unsigned>(t));
      won += p.play(jittered(s, amount, rng)).wins();
    }
    const bool exact = k == 0 && p.play(s).wins();
    writeLine(out, {{"won", won}, {"done", done}, {"exact", exact}});
  });
  int won = 0, done = 0;
  bool exact = false;
  collect(w, [&](const std::string& line) {
    json j = json::parse(line);
    won += j["won"].get<int>();
    done += j["done"].get<int>();
    exact = exact || j["exact"].get<bool>();
    return true;
  });
  std::printf("mundo%d lvl%d: as stored %s; %d of %d trials with every point moved up to %.1f units win "
              "with three stars (%.0f%%)\n",
              level.world, level.number, exact ? "wins" : "DOES NOT WIN", won, done, amount,
              done ? 100.0 * won / done : 0.0);
  return exact ? 0 : 1;
}

int dragCommand(const Level& level, const std::string& file, int workers) {
  const Solution s = levelrun::readSolution(file);
  const std::vector<levelrun::DragGrid> grids = levelrun::dragTrialGrids();
  const int trials = static_cast<int>(grids.size());
  const int n = std::max(1, std::min(workers, trials));
  Workers w = spawn(n, [&](int k, FILE* out) {
    Player p(level);
    for (int t = k; t < trials; t += n) writeLine(out, {{"trial", t}, {"won", p.playAsDrag(s, grids[t]).wins()}});
    if (k == 0) writeLine(out, {{"exact", p.play(s).wins()}});
  });
  std::map<float, std::pair<int, int>> byScale;  // pixels per unit: won, trials
  bool exact = false;
  collect(w, [&](const std::string& line) {
    json j = json::parse(line);
    if (j.contains("exact")) {
      exact = j["exact"].get<bool>();
    } else {
      auto& [won, done] = byScale[grids[j["trial"].get<int>()].pixelsPerUnit];
      won += j["won"].get<bool>();
      ++done;
    }
    return true;
  });
  std::printf("mundo%d lvl%d: as stored %s; drawn as a drag, won with three stars:", level.world, level.number,
              exact ? "wins" : "DOES NOT WIN");
  for (const auto& [scale, wd] : byScale) std::printf(" %g px/unit %d/%d;", scale, wd.first, wd.second);
  std::printf("\n");
  return exact ? 0 : 1;
}

int surveyCommand(const Level& level, const Options& opt, int workers) {
  const int tries = opt.integer("tries", 20000);
  Workers w = spawn(workers, [&](int k, FILE* out) {
    Player p(level);
    std::mt19937 rng(7 + k);
    int captured = 0, three = 0, done = 0;
    if (k == 0) {
      RunResult none = p.play({});
      writeLine(out, {{"none", none.captured}, {"noneStars", none.stars}});
    }
    for (int t = k; t < tries; t += workers, ++done) {
      Candidate c{randomStrokes(rng, 1, 2), {1 + static_cast<int>(rng() % level.swingFrames())}};
      RunResult r = p.playCandidate(c);
      captured += r.captured;
      three += r.wins();
    }
    writeLine(out, {{"captured", captured}, {"three", three}, {"done", done}});
  });
  int captured = 0, three = 0, done = 0;
  collect(w, [&](const std::string& line) {
    json j = json::parse(line);
    if (j.contains("none")) {
      std::printf("no stroke: %s, stars %d\n", j["none"].get<bool>() ? "CAPTURED" : "missed", j["noneStars"].get<int>());
      return true;
    }
    captured += j["captured"].get<int>();
    three += j["three"].get<int>();
    done += j["done"].get<int>();
    return true;
  });
  std::printf("single straight lines: %d of %d capture, %d win with three stars\n", captured, done, three);
  return 0;
}

int searchCommand(const Level& level, const std::string& out, const Options& opt, int workers) {
  const int strokes = opt.integer("strokes", 1);
  const int points = opt.integer("points", 2);
  const double seconds = opt.real("seconds", 60);
  const int fires = level.hasCannon() ? opt.integer("fires", 1) : 0;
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
        Scored s = score(p, cur);
        for (int it = 0; it < 250 && Clock::now() < until; ++it) {
          Candidate next = cur;
          mutate(rng, next, 40.f * std::pow(0.985f, float(it)) + 2.f, from, level);
          Scored s2 = score(p, next);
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

int usage() {
  std::cerr << "usage: solver WORLD LEVEL OUT.json [strokes=K] [points=P] [seconds=T] [init=FILE] [staged]\n"
               "                                [fires=F] [workers=N]\n"
               "       solver WORLD LEVEL - survey [tries=N]\n"
               "       solver WORLD LEVEL FILE jitter [trials=N] [amount=A]\n"
               "       solver WORLD LEVEL FILE drag\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return usage();
  Options opt;
  for (int k = 4; k < argc; ++k) {
    std::string a = argv[k];
    const auto eq = a.find('=');
    opt.o[a.substr(0, eq)] = eq == std::string::npos ? "1" : a.substr(eq + 1);
  }
  try {
    Level level;
    level.world = std::stoi(argv[1]);
    level.number = std::stoi(argv[2]);
    const game::LevelDefinition* def = game::findLevel(level.world, level.number);
    if (!def) {
      std::cerr << "solver: the game has no level " << level.world << "-" << level.number << "\n";
      return 2;
    }
    level.def = *def;
    const int workers = std::max(1, opt.integer("workers", static_cast<int>(std::thread::hardware_concurrency())));
    if (opt.has("survey")) return surveyCommand(level, opt, workers);
    if (opt.has("jitter")) return jitterCommand(level, argv[3], opt, workers);
    if (opt.has("drag")) return dragCommand(level, argv[3], workers);
    return searchCommand(level, argv[3], opt, workers);
  } catch (const std::exception& e) {
    std::cerr << "solver: " << e.what() << "\n";
    return 2;
  }
}
