// The level viewer: runs a level headless with a stroke set and draws the level, the strokes
// and the ball's path to a PNG.
//
//   levelview SHAPESET.json LEVEL OUT.png [STROKES.json] [TERRAIN_PICTURE.png]
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "LevelPicture.h"
#include "LevelSim.h"

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: levelview SHAPESET.json LEVEL OUT.png [STROKES.json] [TERRAIN.png]\n";
    return 2;
  }
  try {
    int n = std::stoi(argv[2]);
    levelsim::Level level = levelsim::loadLevel(1, n, argv[1]);
    levelsim::StrokeSet strokes;
    if (argc > 4 && std::string(argv[4]) != "-") strokes = levelsim::readStrokes(argv[4]);
    levelsim::RunOptions options;
    options.recordPath = true;
    levelsim::RunResult r = levelsim::run(level, strokes, options);
    char caption[160];
    std::snprintf(caption, sizeof caption, "level %d: %s, stars %d, %.1f s", n,
                  r.captured ? "captured" : "missed", r.stars, r.seconds);
    std::cout << caption << "\n";
    std::string terrainPicture = argc > 5 ? std::filesystem::absolute(argv[5]).string() : "";
    std::string svg = std::string(argv[3]) + ".svg";
    std::ofstream(svg) << levelsim::levelSvg(level, strokes, r, terrainPicture, caption);
    std::vector<std::string> args = {"rsvg-convert", "-o", argv[3], svg};
    std::vector<char*> av;
    for (auto& a : args) av.push_back(a.data());
    av.push_back(nullptr);
    pid_t pid;
    int status = 0;
    if (posix_spawnp(&pid, "rsvg-convert", nullptr, nullptr, av.data(), environ) != 0 ||
        waitpid(pid, &status, 0) < 0 || status != 0) {
      std::cerr << "rsvg-convert failed\n";
      return 1;
    }
    std::filesystem::remove(svg);
    return r.captured && r.stars == 3 ? 0 : 3;
  } catch (const std::exception& e) {
    std::cerr << "levelview: " << e.what() << "\n";
    return 1;
  }
}
