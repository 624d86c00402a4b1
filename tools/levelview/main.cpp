// The level viewer: plays a level headless through the game's own level scene with a
// solution and draws what the game shows (its screenshot just before Play, strokes drawn)
// with the ball's path and the marks of stars taken, pads touched, catches, fires and
// teleports.
//
//   levelview WORLD LEVEL OUT.png [SOLUTION.json|-] [script=FILE] [path=FILE]
//
// script=FILE also writes the input script of the run, for the game binary:
//   inkhole --headless --start mundoW.lvls.lvlK --input FILE --trace trace.jsonl
// path=FILE writes the ball's centre after each frame from Play, as a JSON list of [x, y]
// (to lay the routes of several runs over one picture).
// Exit status: 0 when the solution wins with three stars, 3 when it does not, 1 or 2 on errors.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "LevelPicture.h"
#include "LevelRun.h"
#include "game/app/HeadlessGame.h"

extern char** environ;

namespace {

bool rsvgConvert(const std::string& svg, const std::string& png) {
  std::vector<std::string> args = {"rsvg-convert", "-o", png, svg};
  std::vector<char*> av;
  for (auto& a : args) av.push_back(a.data());
  av.push_back(nullptr);
  pid_t pid;
  int status = 0;
  return posix_spawnp(&pid, "rsvg-convert", nullptr, nullptr, av.data(), environ) == 0 &&
         waitpid(pid, &status, 0) >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: levelview WORLD LEVEL OUT.png [SOLUTION.json|-] [script=FILE] [path=FILE]\n";
    return 2;
  }
  try {
    const int world = std::stoi(argv[1]), level = std::stoi(argv[2]);
    const std::string out = argv[3];
    std::string scriptPath, pathPath;
    levelrun::Solution solution;
    for (int k = 4; k < argc; ++k) {
      const std::string a = argv[k];
      if (a.rfind("script=", 0) == 0)
        scriptPath = a.substr(7);
      else if (a.rfind("path=", 0) == 0)
        pathPath = a.substr(5);
      else if (a != "-")
        solution = levelrun::readSolution(a);
    }
    if (!game::findLevel(world, level)) {
      std::cerr << "levelview: the game has no level " << world << "-" << level << "\n";
      return 2;
    }
    game::HeadlessGame game(/*render=*/true);
    levelrun::LevelRunner runner(game.rt(), world, level);
    const std::string shot = std::filesystem::absolute(out + ".screen.png").string();
    bool shotSaved = false;
    levelrun::RunOptions options;
    options.recordPath = true;
    options.beforePlay = [&] { shotSaved = game.rt().screenshot(shot); };
    const levelrun::RunResult r = runner.play(solution, options);
    if (!r.shown) {
      std::cerr << "levelview: " << runner.sceneName() << " could not be shown\n";
      return 1;
    }
    if (!shotSaved) {
      std::cerr << "levelview: the game's screenshot could not be saved\n";
      return 1;
    }
    char caption[200];
    std::snprintf(caption, sizeof caption, "World %d level %d: %s, stars %d, %.1f s, %zu taps", world, level,
                  r.captured ? "captured" : "missed", r.stars, r.frames / 30.0, r.taps.size());
    std::cout << caption << "\n";
    for (const levelrun::Mark& m : r.marks)
      std::cout << "  frame " << m.frame << ": " << m.event << " at (" << std::lround(m.at.x) << ", "
                << std::lround(m.at.y) << ")\n";
    if (!scriptPath.empty()) std::ofstream(scriptPath) << runner.inputScript();
    if (!pathPath.empty()) {
      std::ofstream f(pathPath);
      f << "[";
      for (size_t k = 0; k < r.path.size(); ++k)
        f << (k ? "," : "") << "[" << std::lround(r.path[k].x) << "," << std::lround(r.path[k].y) << "]";
      f << "]\n";
      if (!f) {
        std::cerr << "levelview: the route could not be written to " << pathPath << "\n";
        return 1;
      }
    }
    const std::string svg = out + ".svg";
    std::ofstream(svg) << levelview::levelSvg(shot, r, caption);
    const bool drawn = rsvgConvert(svg, out);
    std::filesystem::remove(svg);
    std::filesystem::remove(shot);
    if (!drawn) {
      std::cerr << "levelview: rsvg-convert failed\n";
      return 1;
    }
    return r.wins() ? 0 : 3;
  } catch (const std::exception& e) {
    std::cerr << "levelview: " << e.what() << "\n";
    return 1;
  }
}
