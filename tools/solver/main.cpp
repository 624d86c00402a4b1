// The solver: searches solutions that win a level (all three stars, then the black hole) by
// random restarts and hill climbing over headless runs of the game's own level scene, and
// prefers solutions that still win when every point is moved by a few units. On a level with
// a cannon it searches the moment of each fire too: the tap comes at the cannon's centre a
// number of frames after the cannon is loaded, a number the search changes like a point.
//
//   solver WORLD LEVEL OUT.json [strokes=K] [points=P] [seconds=T] [init=FILE] [staged] [sturdy=N]
//                               [fires=F] [workers=N]
//   solver WORLD LEVEL - survey [tries=N]              how many random single lines win
//   solver WORLD LEVEL FILE jitter [trials=N] [amount=A]
//                               the share of trials, each point of FILE moved by up to A
//                               units (3) in any direction, that still win with three stars
//   solver WORLD LEVEL FILE drag       the share that wins with three stars when FILE's
//                               strokes are drawn as a mouse drags them, on the desktop
//                               window's pixel grid and on screens of 0.5 to 2 pixels a unit
//   solver WORLD|all LEVEL|all FILE|- checks [second=S] [trials=N] [tries=N] [md=OUT.md]
//                               the level checks and figures of a level, a world or all
//                               (FILE "-": the stored solutions), one level per worker
//
// The level is the game's, with the terrain of the build's assets (build after editing the
// outlines). Every worker is a process of its own (the game runs one runtime per process),
// one per core unless workers= says otherwise.
#include <algorithm>
#include <iostream>
#include <thread>

#include "Commands.h"

namespace {

int usage() {
  std::cerr << "usage: solver WORLD LEVEL OUT.json [strokes=K] [points=P] [seconds=T] [init=FILE] [staged] [sturdy=N]\n"
               "                                [fires=F] [workers=N]\n"
               "       solver WORLD LEVEL - survey [tries=N]\n"
               "       solver WORLD LEVEL FILE jitter [trials=N] [amount=A]\n"
               "       solver WORLD LEVEL FILE drag\n"
               "       solver WORLD|all LEVEL|all FILE|- checks [second=S] [trials=N] [tries=N] [md=OUT.md]\n"
               "                                [root=DIR]\n";
  return 2;
}

/// A world or level number, or 0 for "all".
int numberOrAll(const std::string& word) { return word == "all" ? 0 : std::stoi(word); }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return usage();
  solver::Options opt;
  for (int k = 4; k < argc; ++k) {
    std::string a = argv[k];
    const auto eq = a.find('=');
    opt.o[a.substr(0, eq)] = eq == std::string::npos ? "1" : a.substr(eq + 1);
  }
  try {
    const int world = numberOrAll(argv[1]), number = numberOrAll(argv[2]);
    const int workers = std::max(1, opt.integer("workers", static_cast<int>(std::thread::hardware_concurrency())));
    if (opt.has("checks")) return solver::checksCommand(world, number, argv[3], opt, workers);
    if (world == 0 || number == 0) return usage();
    const solver::Level level = solver::findLevel(world, number);
    if (opt.has("survey")) return solver::surveyCommand(level, opt, workers);
    if (opt.has("jitter")) return solver::jitterCommand(level, argv[3], opt, workers);
    if (opt.has("drag")) return solver::dragCommand(level, argv[3], workers);
    return solver::searchCommand(level, argv[3], opt, workers);
  } catch (const std::exception& e) {
    std::cerr << "solver: " << e.what() << "\n";
    return 2;
  }
}
