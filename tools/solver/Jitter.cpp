// The jitter check: the share of copies of a solution, every point moved by up to a few
// units, that still win with three stars.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Commands.h"
#include "Workers.h"

namespace solver {

using levelrun::RunResult;
using levelrun::Solution;
using levelrun::Stroke;
using nlohmann::json;

// Worker k plays trials k, k + n, k + 2n and so on: with 8 workers and 100 trials, worker 3 plays
// 3, 11, up to 99. Each trial seeds its generator from its own number, so the copies, and with
// them the share, are the same for any number of workers.
int jitterCommand(const Level& level, const std::string& file, const Options& opt, int workers) {
  const Solution s = levelrun::readSolution(file);
  const int trials = opt.integer("trials", 100);
  const float amount = static_cast<float>(opt.real("amount", kJitter));
  // At least one worker even for trials=0, since worker 0 also plays the unmoved solution.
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
    // Only worker 0 can send true, and the lines come in any order, so a later false must not
    // overwrite it.
    exact = exact || j["exact"].get<bool>();
    return true;
  });
  std::printf("mundo%d lvl%d: as stored %s; %d of %d trials with every point moved up to %.1f units win "
              "with three stars (%.0f%%)\n",
              level.world, level.number, exact ? "wins" : "DOES NOT WIN", won, done, amount,
              done ? 100.0 * won / done : 0.0);
  // The exit status tells only whether the stored solution wins, however low the share is.
  return exact ? 0 : 1;
}

}  // namespace solver
