// A save killed at any moment: a child process saves and is killed before each step of
// the save (and, in a second test, at random moments while it saves over and over); after
// every kill each file holds its old or its new content whole, a ".bad" copy is either
// missing or the damaged file byte for byte, and start-up clears what the kill left.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/Runtime.h"
#include "game/SaveFiles.h"

namespace {

namespace fs = std::filesystem;
using game::GameOptions;
using game::WorldRecords;

std::string readRaw(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
void writeRaw(const fs::path& p, const std::string& s) { std::ofstream(p, std::ios::binary) << s; }

fs::path freshDir(const std::string& what) {
  auto dir = fs::temp_directory_path() / ("inkhole-kill-" + what + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

engine::RuntimeConfig quiet(const fs::path& dir) {
  engine::RuntimeConfig cfg;
  cfg.headless = true;
  cfg.render = false;
  cfg.audio = engine::Audio::Backend::Recording;
  cfg.dataDir = dir.string();
  return cfg;
}

WorldRecords recordsWith(int level, int stars, int points) {
  WorldRecords r{};
  r[level] = {1, stars, points};
  return r;
}

/// What one save writes, encoded as the game encodes it (read from a save in a scratch
/// directory, so the test does not restate the encoder).
struct Contents {
  std::string options, records;
};
Contents encodedBy(const GameOptions& o, const WorldRecords& r) {
  auto dir = freshDir("encode");
  Contents c;
  {
    engine::Runtime rt(quiet(dir));
    EXPECT_TRUE(game::saveOptions("options.json", o));
    EXPECT_TRUE(game::saveWorldRecords("M1.json", r));
  }
  c.options = readRaw(dir / "options.json");
  c.records = readRaw(dir / "M1.json");
  fs::remove_all(dir);
  return c;
}

/// Run `body` in a child process; returns the child's wait status.
template <class F>
int inChild(F body) {
  std::fflush(nullptr);
  pid_t pid = ::fork();
  if (pid == 0) {
    body();
    std::fflush(nullptr);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

/// After a kill: what start-up does first (the leftovers go), then every file is one of
/// the contents it may hold.
void expectWholeAfterStartUp(const fs::path& dir, const std::vector<std::pair<std::string, std::vector<std::string>>>& allowed,
                             int& lost) {
  {
    engine::Runtime rt(quiet(dir));
    rt.storage().removeStaleTemporaries(game::saveFileNames());
  }
  for (auto& [name, contents] : allowed) {
    std::string now = fs::exists(dir / name) ? readRaw(dir / name) : std::string("<missing>");
    bool ok = std::find(contents.begin(), contents.end(), now) != contents.end();
    if (!ok) ++lost;
    EXPECT_TRUE(ok) << name << " holds neither its old nor its new content: " << now.substr(0, 80);
  }
  for (auto& e : fs::directory_iterator(dir))
    EXPECT_NE(e.path().filename().string()[0], '.') << "left behind: " << e.path();
}

TEST(KillDuringSave, BeforeEveryStepOfASaveEachFileIsOldOrNewWhole) {
  const GameOptions newOptions{0, 1, 6};
  const WorldRecords oldRecords = recordsWith(3, 2, 21000), newRecords = recordsWith(4, 3, 27800);
  const Contents olds = encodedBy(GameOptions{1, 0, 2}, oldRecords), news = encodedBy(newOptions, newRecords);
  const std::string damaged = "[{\"PN\":1,\"S\":3,\"P\":2";

  struct Case {
    const char* what;
    bool damagedWorld;  // the world file is damaged, so the save first keeps it as ".bad"
  } cases[] = {{"over whole files", false}, {"over a damaged world file", true}};
  int trials = 0, lost = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string oldWorld = c.damagedWorld ? damaged : olds.records;
    // How many steps the whole save takes: counted in a run that is not killed.
    int steps = 0;
    {
      auto dir = freshDir("count");
      writeRaw(dir / "options.json", olds.options);
      writeRaw(dir / "M1.json", oldWorld);
      engine::Runtime rt(quiet(dir));
      rt.storage().beforeStep = [&](engine::Storage::WriteStep, const std::string&) {
        ++steps;
        return true;
      };
      ASSERT_TRUE(game::saveOptions("options.json", newOptions));
      ASSERT_TRUE(game::saveWorldRecords("M1.json", newRecords));
      fs::remove_all(dir);
    }
    ASSERT_EQ(steps, c.damagedWorld ? 18 : 12) << "six steps per file written";

    // Killed before step k, for every k, and once after the last.
    for (int k = 0; k <= steps; ++k) {
      SCOPED_TRACE("killed before step " + std::to_string(k));
      auto dir = freshDir("step");
      writeRaw(dir / "options.json", olds.options);
      writeRaw(dir / "M1.json", oldWorld);
      int status = inChild([&] {
        engine::Runtime rt(quiet(dir));
        int n = 0;
        rt.storage().beforeStep = [&](engine::Storage::WriteStep, const std::string&) {
          if (n++ == k) ::kill(::getpid(), SIGKILL);
          return true;
        };
        game::saveOptions("options.json", newOptions);
        game::saveWorldRecords("M1.json", newRecords);
        if (k == steps) ::kill(::getpid(), SIGKILL);
      });
      ++trials;
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
      std::vector<std::pair<std::string, std::vector<std::string>>> allowed = {
          {"options.json", {olds.options, news.options}}, {"M1.json", {oldWorld, news.records}}};
      if (c.damagedWorld) allowed.push_back({"M1.json.bad", {"<missing>", damaged}});
      expectWholeAfterStartUp(dir, allowed, lost);
      // A damaged file is never replaced before its copy is whole on disk.
      if (c.damagedWorld && readRaw(dir / "M1.json") != damaged) {
        EXPECT_EQ(readRaw(dir / "M1.json.bad"), damaged);
      }
      fs::remove_all(dir);
    }
  }
  EXPECT_EQ(lost, 0);
  std::printf("kill trials at every step: %d, files lost: %d\n", trials, lost);
}

TEST(KillDuringSave, AtRandomMomentsOfSavesOverAndOverEachFileIsOneWholeContent) {
  const int trials = std::getenv("INKHOLE_KILL_TRIALS") ? std::atoi(std::getenv("INKHOLE_KILL_TRIALS")) : 120;
  const GameOptions optionsA{1, 1, 1}, optionsB{0, 0, 9};
  const WorldRecords recordsA = recordsWith(0, 1, 15000), recordsB = recordsWith(24, 3, 28900);
  const Contents a = encodedBy(optionsA, recordsA), b = encodedBy(optionsB, recordsB);
  std::mt19937 rng(1234);
  int lost = 0, landed = 0;
  for (int t = 0; t < trials; ++t) {
    SCOPED_TRACE("trial " + std::to_string(t));
    auto dir = freshDir("random");
    writeRaw(dir / "options.json", a.options);
    writeRaw(dir / "M1.json", a.records);
    int pipeFd[2];
    ASSERT_EQ(::pipe(pipeFd), 0);
    std::fflush(nullptr);
    pid_t pid = ::fork();
    if (pid == 0) {
      ::close(pipeFd[0]);
      engine::Runtime rt(quiet(dir));
      ::write(pipeFd[1], "r", 1);  // ready: the saves start now
      for (long i = 0;; ++i) {
        game::saveOptions("options.json", i % 2 ? optionsA : optionsB);
        game::saveWorldRecords("M1.json", i % 2 ? recordsA : recordsB);
      }
    }
    ::close(pipeFd[1]);
    char ready;
    ASSERT_EQ(::read(pipeFd[0], &ready, 1), 1);
    ::close(pipeFd[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(rng)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    if (readRaw(dir / "M1.json") != a.records || readRaw(dir / "options.json") != a.options) ++landed;
    expectWholeAfterStartUp(dir, {{"options.json", {a.options, b.options}}, {"M1.json", {a.records, b.records}}},
                            lost);
    fs::remove_all(dir);
  }
  EXPECT_EQ(lost, 0);
  EXPECT_GT(landed, 0) << "no kill came after a save had landed: the test saw nothing";
  std::printf("kill trials at random moments: %d (%d after some save landed), files lost: %d\n", trials, landed, lost);
}

}  // namespace
