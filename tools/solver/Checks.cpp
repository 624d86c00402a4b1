// The level checks and figures: for each level, what its stored solution does (strokes,
// taps, shot windows, the ball's clearance from the strokes, the gadgets used, the route on
// screen, the jitter shares at 3 and 5 units, the share of drag trials that win), what a player gets without drawing (Play
// alone, and firing the cannon at every moment of a sweep), and a difficulty figure. One level
// per worker process at a time (each builds its own game), printed as a table by world.
//
// The difficulty figure adds what a player has to find and how exactly:
//   - steps: the stored route's strokes plus taps (each is a thing to find and do);
//   - rarity: log10((N + 1) / (W + 1)) for N random attempts (half one stroke, half two,
//     two or three points each, random fire moments on a cannon level) of which W win with
//     three stars: 0 when anything wins, about 2.3 when none of 200 does;
//   - precision: 2 x the share of the stored route's copies, every point moved by up to 5
//     units, that lose: how exactly the finger must follow the idea.
#include <sys/wait.h>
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
using nlohmann::json;

namespace {

struct Settings {
  int second = 1;    ///< the second shot's step in the search without a stroke (1: every frame)
  int trials = 100;  ///< jittered copies at each amount
  int tries = 200;   ///< random attempts for the difficulty figure
  int reach = 30;    ///< frames searched each way about a stored shot
};

json levelRow(const Level& level, const Solution& stored, const Settings& set) {
  Player p(level);
  const levelrun::Play play = p.checker();
  json row = {{"world", level.world}, {"level", level.number}};
  row["strokes"] = stored.strokes.size();
  row["taps"] = stored.taps.size();

  levelrun::RunOptions withPath;
  withPath.recordPath = true;
  const RunResult route = p.run(stored, withPath);
  row["wins"] = route.wins();
  row["stars"] = route.stars;
  row["frames"] = route.frames;

  const levelrun::NoStrokeReport free = levelrun::searchWithoutStroke(play, level.def, set.second, false);
  row["aloneCaptured"] = free.playAlone.captured;
  row["aloneStars"] = free.playAlone.stars;
  row["freeCaptures"] = free.captures;
  row["freeThreeStars"] = free.threeStars;
  row["freeRuns"] = free.runs;
  row["freeBestStars"] = free.best.stars;
  json freeTaps = json::array();
  for (const levelrun::Tap& t : free.best.taps) freeTaps.push_back(t.frame);
  row["freeBestTaps"] = freeTaps;

  json windows = json::array();
  for (const levelrun::ShotWindow& w : levelrun::shotWindows(play, stored, set.reach))
    windows.push_back({{"stored", w.stored}, {"first", w.first}, {"last", w.last}, {"length", w.length()},
                       {"edge", w.onEdge()}});
  row["windows"] = windows;

  row["clearance"] = levelrun::strokeClearance(stored, {level.def.ballStartX, level.def.ballStartY});
  row["unused"] = levelrun::gadgetUse(level.def, route).unused();
  engine::Vec2 out;
  row["offScreen"] = levelrun::firstFrameOffScreen(route, &out);
  row["offScreenAt"] = {out.x, out.y};

  const double j3 = p.jitterShare(stored, set.trials, 3, 1000);
  const double j5 = p.jitterShare(stored, set.trials, 5, 2000);
  row["jitter3"] = j3;
  row["jitter5"] = j5;
  int dragWins = 0;
  const std::vector<levelrun::DragGrid> grids = levelrun::dragTrialGrids();
  for (const levelrun::DragGrid& g : grids) dragWins += p.playAsDrag(stored, g).wins();
  row["drag"] = grids.empty() ? 0.0 : double(dragWins) / grids.size();

  std::mt19937 rng(77);
  int wins = 0, captures = 0;
  for (int t = 0; t < set.tries; ++t) {
    Candidate c{randomStrokes(rng, 1 + t % 2, 2 + static_cast<int>(rng() % 2)), {}};
    if (level.hasCannon())
      for (int k = 0; k < 2; ++k) c.delays.push_back(1 + static_cast<int>(rng() % level.swingFrames()));
    const RunResult r = p.playCandidate(c);
    wins += r.wins();
    captures += r.captured;
  }
  row["randomWins"] = wins;
  row["randomCaptures"] = captures;
  row["tries"] = set.tries;
  const double steps = double(stored.strokes.size() + stored.taps.size());
  const double rarity = std::log10((set.tries + 1.0) / (wins + 1.0));
  const double precision = 2 * (1 - j5);
  row["rarity"] = rarity;
  row["difficulty"] = steps + rarity + precision;
  return row;
}

std::string fixed(double v, int decimals) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

std::string percent(double share) { return std::to_string(static_cast<int>(std::lround(100 * share))) + "%"; }

/// Spearman's rank correlation of the level numbers and the figures (ties share a rank).
double rankCorrelation(const std::vector<double>& a, const std::vector<double>& b) {
  auto ranks = [](const std::vector<double>& v) {
    std::vector<size_t> order(v.size());
    for (size_t k = 0; k < v.size(); ++k) order[k] = k;
    std::sort(order.begin(), order.end(), [&](size_t x, size_t y) { return v[x] < v[y]; });
    std::vector<double> r(v.size());
    for (size_t i = 0; i < order.size();) {
      size_t j = i;
      while (j + 1 < order.size() && v[order[j + 1]] == v[order[i]]) ++j;
      for (size_t k = i; k <= j; ++k) r[order[k]] = (i + j) / 2.0 + 1;
      i = j + 1;
    }
    return r;
  };
  const std::vector<double> ra = ranks(a), rb = ranks(b);
  const double n = double(a.size());
  if (n < 2) return 0;
  double ma = 0, mb = 0;
  for (size_t k = 0; k < a.size(); ++k) ma += ra[k] / n, mb += rb[k] / n;
  double sab = 0, saa = 0, sbb = 0;
  for (size_t k = 0; k < a.size(); ++k) {
    sab += (ra[k] - ma) * (rb[k] - mb);
    saa += (ra[k] - ma) * (ra[k] - ma);
    sbb += (rb[k] - mb) * (rb[k] - mb);
  }
  return saa > 0 && sbb > 0 ? sab / std::sqrt(saa * sbb) : 0;
}

/// One row of the table; what fails a check is in capitals.
std::string tableLine(const json& r) {
  std::string windows;
  for (const json& w : r["windows"]) {
    const bool bad = w["length"].get<int>() < levelrun::kShotWindowFrames || w["edge"].get<bool>();
    windows += (windows.empty() ? "" : " ") + std::to_string(w["length"].get<int>()) + "@" +
               std::to_string(w["stored"].get<int>()) + "[" + std::to_string(w["first"].get<int>()) + ".." +
               std::to_string(w["last"].get<int>()) + "]" + (w["edge"].get<bool>() ? "EDGE" : "") +
               (bad ? "!" : "");
  }
  std::string free = std::string(r["aloneCaptured"].get<bool>() ? "CAPTURED" : "no") + ", " +
                     std::to_string(r["aloneStars"].get<int>()) + "*";
  if (r["freeRuns"].get<int>() > 1) {
    free += "; fire: " + std::to_string(r["freeCaptures"].get<int>() - r["aloneCaptured"].get<int>()) + "/" +
            std::to_string(r["freeRuns"].get<int>() - 1) + " capture, best " +
            std::to_string(r["freeBestStars"].get<int>()) + "*";
    if (r["freeCaptures"].get<int>() > 0) free += " " + r["freeBestTaps"].dump();
  }
  if (r["freeThreeStars"].get<int>() > 0) free += " THREE STARS";
  std::string unused;
  for (const json& u : r["unused"]) unused += (unused.empty() ? "" : ", ") + u.get<std::string>();
  const float clearance = r["clearance"].get<float>();
  const int off = r["offScreen"].get<int>();
  return "| " + std::to_string(r["level"].get<int>()) + " | " + (r["wins"].get<bool>() ? "yes" : "NO") + " | " +
         std::to_string(r["strokes"].get<int>()) + "+" + std::to_string(r["taps"].get<int>()) + " | " + free +
         " | " + (windows.empty() ? "-" : windows) + " | " +
         (clearance > 1e8f ? std::string("-") : fixed(clearance, 0) + (levelrun::strokesClearOfBall(clearance) ? "" : " INSIDE")) +
         " | " + (unused.empty() ? "all" : "UNUSED " + unused) + " | " +
         (off < 0 ? std::string("on") : "OFF at " + std::to_string(off) + " (" + fixed(r["offScreenAt"][0], 0) + ", " +
                                            fixed(r["offScreenAt"][1], 0) + ")") +
         " | " + percent(r["jitter3"]) + " | " + percent(r["jitter5"]) + " | " + percent(r["drag"]) + " | " +
         std::to_string(r["randomWins"].get<int>()) + "/" + std::to_string(r["randomCaptures"].get<int>()) + " of " +
         std::to_string(r["tries"].get<int>()) + " | " + fixed(r["difficulty"], 2) + " | " +
         fixed(r["frames"].get<int>() / 30.0, 1) + " |\n";
}

std::string table(std::vector<json> rows) {
  std::sort(rows.begin(), rows.end(), [](const json& a, const json& b) {
    return std::make_pair(a["world"].get<int>(), a["level"].get<int>()) <
           std::make_pair(b["world"].get<int>(), b["level"].get<int>());
  });
  std::string text;
  for (size_t i = 0; i < rows.size();) {
    const int world = rows[i]["world"];
    text += "\n## World " + std::to_string(world) + "\n\n"
            "| lvl | wins | strokes+taps | without a stroke: Play alone; firing | shot windows len@stored[first..last] "
            "| clearance | gadgets | route | jitter 3 | jitter 5 | drag | random wins/captures | difficulty | seconds |\n"
            "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    std::vector<double> numbers, figures, steps;
    for (; i < rows.size() && rows[i]["world"] == world; ++i) {
      text += tableLine(rows[i]);
      numbers.push_back(rows[i]["level"].get<int>());
      figures.push_back(rows[i]["difficulty"].get<double>());
      steps.push_back(rows[i]["strokes"].get<int>() + rows[i]["taps"].get<int>());
    }
    text += "\nRank correlation of level number and difficulty: " + fixed(rankCorrelation(numbers, figures), 2) +
            "; of level number and strokes + taps: " + fixed(rankCorrelation(numbers, steps), 2) + "\n";
  }
  return text;
}

}  // namespace

int checksCommand(int world, int number, const std::string& file, const Options& opt, int workers) {
  Settings set;
  set.second = std::max(1, opt.integer("second", set.second));
  set.trials = std::max(0, opt.integer("trials", set.trials));
  set.tries = std::max(0, opt.integer("tries", set.tries));
  set.reach = std::max(1, opt.integer("reach", set.reach));
  const std::string root = opt.text("root", ".");
  if (file != "-" && (world == 0 || number == 0)) throw std::runtime_error("a solution file is for one level");

  std::vector<Level> levels;
  for (int w = world ? world : 1; w <= (world ? world : 4); ++w)
    for (const game::LevelDefinition& d : game::worldLevels(w))
      if (number == 0 || d.levelNumber == number) levels.push_back({w, d.levelNumber, d});
  if (levels.empty()) throw std::runtime_error("no such level");
  auto solutionOf = [&](const Level& l) {
    return levelrun::readSolution(file != "-" ? file : levelrun::solutionPath(root, l.world, l.number));
  };
  for (const Level& l : levels) solutionOf(l);  // a missing or broken file stops before any work

  const int n = std::max(1, std::min(workers, static_cast<int>(levels.size())));
  Workers w = spawn(n, [&](int k, FILE* out) {
    for (size_t i = static_cast<size_t>(k); i < levels.size(); i += static_cast<size_t>(n)) {
      // Each level in a process of its own: one game per process.
      std::fflush(out);
      const pid_t pid = fork();
      if (pid < 0) throw std::runtime_error("no process for a level");
      if (pid == 0) {
        int status = 0;
        try {
          writeLine(out, levelRow(levels[i], solutionOf(levels[i]), set));
        } catch (const std::exception& e) {
          writeLine(out, {{"world", levels[i].world}, {"level", levels[i].number}, {"error", e.what()}});
          status = 1;
        }
        std::fflush(out);
        _exit(status);
      }
      waitpid(pid, nullptr, 0);
    }
  });
  std::vector<json> rows;
  int failed = 0;
  collect(w, [&](const std::string& line) {
    json j = json::parse(line);
    if (j.contains("error")) {
      std::fprintf(stderr, "mundo%d lvl%d: %s\n", j["world"].get<int>(), j["level"].get<int>(),
                   j["error"].get<std::string>().c_str());
      ++failed;
      return true;
    }
    std::fprintf(stderr, "mundo%d lvl%d done (%zu of %zu)\n", j["world"].get<int>(), j["level"].get<int>(),
                 rows.size() + 1, levels.size());
    rows.push_back(j);
    return true;
  });
  const std::string text = table(rows);
  std::fputs(text.c_str(), stdout);
  if (opt.has("md")) {
    std::ofstream md(opt.o.at("md"));
    md << "# Level checks and figures\n\nsolver checks second=" << set.second << " trials=" << set.trials
       << " tries=" << set.tries << "\n" << text;
  }
  if (opt.has("json")) {
    std::ofstream js(opt.o.at("json"));
    for (const json& r : rows) js << r.dump() << "\n";
  }
  return failed ? 1 : 0;
}

}  // namespace solver
