// The drag trials: the solution's strokes drawn as a mouse drags them, on the desktop
// window's pixel grid and on screens of 0.5 to 2 pixels a unit, each at sub-pixel offsets.
#include <algorithm>
#include <cstdio>
#include <map>

#include "Commands.h"
#include "Workers.h"

namespace solver {

using nlohmann::json;

int dragCommand(const Level& level, const std::string& file, int workers) {
  const levelrun::Solution s = levelrun::readSolution(file);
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

}  // namespace solver
