// Random touch runs: a seeded player who taps whatever answers touches on the screen shown,
// draws strokes, swipes, touches at odd places and in odd orders, leaves the game (suspend)
// and now and then draws a level's stored solution, from the splash, the main menu or
// straight into a level of any world with terrain. After every frame the game is checked:
// one current scene; once no scene change runs, every body in the physics world belongs to
// an object of that scene (or of the one the loading screen has built to go to); a capture only with a sound ball at the black hole. At the end:
// every save file is valid JSON of its shape and holds nothing the run did not win.
//
// What the player did is kept as an input script (README: Input script format), so a
// failing seed replays through the game binary with --input.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Runtime.h"
#include "game/app/HeadlessGame.h"

namespace randomtouch {

/// How the run begins: where it starts and the progress already in the save files.
struct StartPlan {
  std::string scene;  ///< empty: the splash
  /// Files written into the documents directory before start-up (name -> content).
  std::map<std::string, std::string> files;
};

struct RunSummary {
  uint64_t seed = 0;
  StartPlan start;
  std::vector<std::string> script;  ///< the input script, one command a line
  long frames = 0;
  long commands = 0;                ///< touches, waits and suspends given
  int captures = 0, savedWins = 0, levelsEntered = 0;
  std::set<int> worlds;  ///< the worlds whose levels the run entered
  double slowestFrameMs = 0;        ///< the slowest frame's update (no rendering)
  std::string slowestFrameAt;       ///< its frame number and the scene shown
  long framesOver33ms = 0;
  std::vector<std::string> problems;  ///< every invariant broken, with its frame
  std::string scriptText() const;
  /// The --start (if any) and the command line that replays the run through the binary.
  std::string replayHint(const std::string& scriptPath, const std::string& dataDir) const;
};

struct Tuning {
  int commands = 160;     ///< player actions per run (each is one gesture or a wait)
  long maxFrames = 6000;  ///< at most 200 s of game time per run
};

/// Levels with a stored solution (world, level) and its file.
struct KnownLevel {
  int world = 1, level = 1;
  std::string solutionPath;  ///< empty when the level has terrain but no solution
};
/// Every level that has terrain in its world's shape set (and its solution, if stored).
std::vector<KnownLevel> knownLevels(const std::string& sourceDir);

/// The start of seed `seed`: mostly the splash, some the main menu or the world carousel,
/// some straight into a level of any world (then often with progress in the files).
StartPlan planStart(uint64_t seed, const std::vector<KnownLevel>& levels);

/// One run of one seed in this process (a HeadlessGame of its own).
RunSummary runSeed(uint64_t seed, const std::vector<KnownLevel>& levels, const Tuning& tuning = {});

/// The checks made at the end of a run on the documents directory: save files valid and of
/// their shape, no leftover temporary or ".bad" file, and every level record either the one
/// the run began with, one the run won and saved, or cleared by a reset the run made.
/// `initial`: the files as they were before start-up; `wins`: "mundoW.lvls.lvlK" -> records
/// {PN, S, P} the run saved; `resetSeen`: the run showed the reset screen.
std::vector<std::string> checkSaveFiles(const std::filesystem::path& dir,
                                        const std::map<std::string, std::string>& initial,
                                        const std::multimap<std::string, nlohmann::json>& wins,
                                        bool resetSeen);

/// The bodies in the physics world that belong neither to an object of the current scene nor,
/// while the loading screen shows, to the scene it has built to go to (each as "object name
/// (where it is)").
std::vector<std::string> strayBodies(engine::Runtime& rt);

}  // namespace randomtouch
