// The survey: how many random single lines (with a random fire moment on a cannon level) win.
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

// The tries are dealt out in strides, but each worker draws from one generator seeded by its own
// number. Another worker count therefore samples other lines, and the figures can shift a little.
int surveyCommand(const Level& level, const Options& opt, int workers) {
  const int tries = opt.integer("tries", 20000);
  Workers w = spawn(workers, [&](int k, FILE* out) {
    Player p(level);
    std::mt19937 rng(7 + k);
    int captured = 0, three = 0, done = 0;
    // Worker 0 first plays the level with nothing drawn, as a baseline for the random lines.
    if (k == 0) {
      RunResult none = p.play({});
      writeLine(out, {{"none", none.captured}, {"noneStars", none.stars}});
    }
    for (int t = k; t < tries; t += workers, ++done) {
      // The remainder plus one covers one whole swing: for 90 frames, 0 to 89 becomes a delay of 1
      // to 90. Braces evaluate left to right, so the stroke is always drawn before the delay.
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
    // The baseline line lacks the counters, and reading them from it would throw, so it is handled
    // first.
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

}  // namespace solver
