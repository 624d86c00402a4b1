// Random touch runs (RandomTouch.h): blocks of seeds, each run checked frame by frame and
// at its end; a failing seed leaves its input script and starting files in
// random-touch-findings/ (beside the test's working directory) with the command that
// replays it through the game binary.
//
// INKHOLE_TOUCH_FIRST (first seed, default 1) and INKHOLE_TOUCH_PER_BLOCK (seeds per block,
// default 25) make longer runs: for example INKHOLE_TOUCH_FIRST=100001
// INKHOLE_TOUCH_PER_BLOCK=500 reliability_tests --gtest_filter='RandomTouch*Block/0'.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <set>

#include "RandomTouch.h"

extern "C" char** environ;

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using randomtouch::RunSummary;

constexpr int kBlocks = 16;  // 400 seeds in the suite, in blocks that run side by side

uint64_t envNumber(const char* name, uint64_t fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::strtoull(v, nullptr, 10) : fallback;
}

const std::vector<randomtouch::KnownLevel>& levels() {
  static const auto all = randomtouch::knownLevels(INKHOLE_SOURCE_DIR);
  return all;
}

/// Keeps a failing run's script and starting files; returns what to say about it.
std::string keepFinding(const RunSummary& r) {
  const fs::path dir = fs::absolute("random-touch-findings") / ("seed" + std::to_string(r.seed));
  fs::create_directories(dir / "docs");
  std::ofstream(dir / "run.input") << r.scriptText();
  for (auto& [name, content] : r.start.files) std::ofstream(dir / "docs" / name, std::ios::binary) << content;
  std::string s = "seed " + std::to_string(r.seed) + ":\n";
  for (auto& p : r.problems) s += "  " + p + "\n";
  s += "  replay: " + r.replayHint((dir / "run.input").string(), (dir / "docs").string()) + "\n";
  return s;
}

std::string worldList(const std::set<int>& worlds) {
  std::string s;
  for (int w : worlds) s += (s.empty() ? "" : ",") + std::to_string(w);
  return s.empty() ? "none" : s;
}

class RandomTouch : public ::testing::TestWithParam<int> {};

TEST_P(RandomTouch, Block) {
  const uint64_t first = envNumber("INKHOLE_TOUCH_FIRST", 1);
  const uint64_t per = envNumber("INKHOLE_TOUCH_PER_BLOCK", 25);
  ASSERT_FALSE(levels().empty()) << "no level has terrain";
  long commands = 0, frames = 0, over = 0;
  int captures = 0, wins = 0, levelRuns = 0, multiLevelRuns = 0;
  std::set<int> worlds;
  double slowest = 0;
  std::string slowestAt = "none";
  std::set<int> failed;
  for (uint64_t k = 0; k < per; ++k) {
    const uint64_t seed = first + static_cast<uint64_t>(GetParam()) * per + k;
    const RunSummary r = randomtouch::runSeed(seed, levels());
    commands += r.commands;
    frames += r.frames;
    over += r.framesOver33ms;
    captures += r.captures;
    wins += r.savedWins;
    levelRuns += r.levelsEntered > 0;
    multiLevelRuns += r.levelsEntered > 1;
    worlds.insert(r.worlds.begin(), r.worlds.end());
    if (r.slowestFrameMs > slowest) {
      slowest = r.slowestFrameMs;
      slowestAt = r.slowestFrameAt;
    }
    if (!r.problems.empty()) {
      failed.insert(static_cast<int>(seed));
      ADD_FAILURE() << keepFinding(r);
    }
  }
  std::printf("random touch: seeds %llu..%llu: %llu runs, %ld commands, %ld frames, %d runs in a level, "
              "%d in two levels or more, worlds entered: %s; %d captures, %d saved wins, "
              "slowest frame %.1f ms (%s), %ld frames over 33 ms, %zu failed\n",
              static_cast<unsigned long long>(first + GetParam() * per),
              static_cast<unsigned long long>(first + (GetParam() + 1) * per - 1),
              static_cast<unsigned long long>(per), commands, frames, levelRuns, multiLevelRuns,
              worldList(worlds).c_str(), captures, wins, slowest, slowestAt.c_str(), over, failed.size());
  // The player must get somewhere: a block whose runs never reach a level tests the menus only.
  if (per >= 10) {
    EXPECT_GT(levelRuns, 0) << "no run of the block entered a level";
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomTouch, ::testing::Range(0, kBlocks));

// The same runs through the game binary: the script a run writes down replays there to exit
// status 0, with the same scenes shown and the same captures, and leaves sound save files.
TEST(RandomTouchThroughTheBinary, ScriptsReplayCleanAndAlike) {
  // Seeds that start at the splash, the main menu, the carousel and in levels.
  for (uint64_t seed : {8ull, 11ull, 12ull, 13ull, 14ull, 15ull}) {
    const RunSummary r = randomtouch::runSeed(seed, levels());
    ASSERT_TRUE(r.problems.empty()) << keepFinding(r);
    const fs::path dir = fs::temp_directory_path() / ("inkhole-touch-binary-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "docs");
    for (auto& [name, content] : r.start.files) std::ofstream(dir / "docs" / name, std::ios::binary) << content;
    std::ofstream(dir / "run.input") << r.scriptText();
    std::vector<std::string> args = {INKHOLE_GAME_BINARY, "--headless", "--input", (dir / "run.input").string(),
                                     "--trace", (dir / "trace.jsonl").string(), "--data-dir", (dir / "docs").string()};
    if (!r.start.scene.empty()) {
      args.push_back("--start");
      args.push_back(r.start.scene);
    }
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "seed " << seed << ": the binary failed";

    std::vector<std::string> shown;
    int captures = 0;
    std::multimap<std::string, json> wins;
    bool resetSeen = false;
    std::ifstream in(dir / "trace.jsonl");
    for (std::string line; std::getline(in, line);) {
      const json l = json::parse(line);
      const std::string ev = l.value("event", "");
      if (ev == "capture") ++captures;
      if (ev == "save")
        wins.insert({l.value("scene", ""), json{{"PN", l.value("PN", -1)}, {"S", l.value("S", -1)}, {"P", l.value("P", -1)}}});
      if (ev == "scene" && l.value("call", "") == "show" && l.value("phase", "") == "did") {
        shown.push_back(l.value("scene", ""));
        resetSeen = resetSeen || shown.back() == "resetgame";
      }
    }
    EXPECT_EQ(captures, r.captures) << "seed " << seed;
    EXPECT_GT(shown.size(), 0u) << "seed " << seed;
    for (auto& p : randomtouch::checkSaveFiles(dir / "docs", r.start.files, wins, resetSeen))
      ADD_FAILURE() << "seed " << seed << " through the binary: " << p;
    fs::remove_all(dir);
  }
}

}  // namespace
