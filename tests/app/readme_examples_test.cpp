// The README's examples do what it says: its input script and the command that runs it, its
// trace lines, the save files as it describes them, and each tool's command in a concrete
// form. Each runs from a working folder that holds `build` and `data` as the README's
// commands expect them (the repository's data is only read; every output goes to the folder).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "RunProgram.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Read on the first call and kept for the rest of the process. If the file cannot be read the text
// is empty, and the tests fail on their missing examples rather than pass unnoticed.
const std::string& readme() {
  static const std::string text = apptest::readText(fs::path(INKHOLE_SOURCE_DIR) / "README.md");
  return text;
}

// A literal search, line breaks included: where the README wraps a sentence, the text looked for
// has to carry a "\n" at the same place.
bool documents(const std::string& text) { return readme().find(text) != std::string::npos; }

/// The README's indented block that starts with the line `first` (without its indent): every
/// following line indented by four spaces, the indent taken off.
std::vector<std::string> blockFrom(const std::string& first) {
  // Stays empty when no line matches `first`, so callers assert the size before they use the
  // result.
  std::vector<std::string> lines;
  std::istringstream in(readme());
  bool inBlock = false;
  for (std::string line; std::getline(in, line);) {
    // The whole line has to match, indent included; a trailing space in the README would be enough
    // to miss it.
    if (!inBlock && line == "    " + first) inBlock = true;
    if (!inBlock) continue;
    // rfind with position 0 tests for a prefix. A blank line without the indent ends the block
    // too.
    if (line.rfind("    ", 0) != 0) break;
    // Exactly four characters go, so deeper indentation inside the block is kept.
    lines.push_back(line.substr(4));
  }
  return lines;
}

// Splits at white space with no notion of quotes, variables or redirections, so it suits only
// commands made of plain words.
std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

/// A working folder as the README's commands expect: `build` is the build tree, `data` the
/// repository's data; the documents directory is the folder's own `docs`.
struct Work {
  apptest::TempDir dir{"readme"};
  Work() {
    // Links, so that a command's relative paths work from the folder without copying a build. When
    // the folder is removed the links go and their targets stay, because remove_all does not
    // follow symbolic links.
    fs::create_directory_symlink(INKHOLE_BUILD_DIR, dir.path / "build");
    fs::create_directory_symlink(fs::path(INKHOLE_SOURCE_DIR) / "data", dir.path / "data");
  }
  fs::path operator/(const std::string& name) const { return dir.path / name; }
  /// Runs a command line of words with the environment settings `env` ("NAME=VALUE").
  apptest::Finished run(std::vector<std::string> args, std::vector<std::string> env = {}) const {
    // Added after the caller's settings: env applies assignments from left to right, so this one
    // wins and the saves land in the folder, not in the user's own data directory.
    env.push_back("XDG_DATA_HOME=" + (dir.path / "docs").string());
    args.insert(args.begin(), env.begin(), env.end());
    // The two insertions at the front give: env, the settings, the program, its arguments. For
    // example: /usr/bin/env INKHOLE_TOUCH_FIRST=7 XDG_DATA_HOME=... build/tests/reliability_tests.
    // A bare name such as ctest is found through PATH, while a name with a slash is taken from the
    // working folder.
    args.insert(args.begin(), "/usr/bin/env");
    return apptest::runProgram(args, dir.path);
  }
  std::vector<json> trace(const std::string& name) const {
    std::vector<json> lines;
    std::ifstream in(dir.path / name);
    // A line that is not JSON throws, which fails the test. A missing file gives an empty list.
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    return lines;
  }
};

TEST(ReadmeExamples, TheInputScriptTapsPlayAndTheWorldCarouselShows) {
  // This has to be the script's first line word for word; rewording that comment in the README
  // means changing it here as well.
  const std::vector<std::string> script = blockFrom("# tap-play.txt: tap the main menu's play button, then give the fade to the");
  ASSERT_GT(script.size(), 3u) << "the README's input script example is gone";
  const std::vector<std::string> command =
      blockFrom("build/src/game/inkhole --headless --start menu --input tap-play.txt --trace trace.jsonl");
  ASSERT_EQ(command.size(), 1u) << "the README's command for the script is gone";
  Work w;
  std::ofstream text(w / "tap-play.txt");
  for (const std::string& line : script) text << line << "\n";
  // Closed by hand, so the script is on disk before the game reads it.
  text.close();
  const apptest::Finished run = w.run(words(command[0]));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(fs::exists(w / "after-play.png"));
  // Two separate flags, so a failure tells a tap that never arrived from a tap that did not change
  // the scene.
  bool carouselShown = false, playTapped = false;
  for (const json& l : w.trace("trace.jsonl")) {
    // The event is tested first, because operator[] on a const object requires the key to exist
    // and the later keys belong to that kind of line. A touch line that carries "blocked" does not
    // count as a tap on the button.
    if (l["event"] == "touch" && l["phase"] == "ended" && l["x"] == 320.0 && !l.contains("blocked")) playTapped = true;
    if (l["event"] == "scene" && l["scene"] == "mundos" && l["call"] == "show" && l["phase"] == "did")
      carouselShown = true;
  }
  EXPECT_TRUE(playTapped);
  EXPECT_TRUE(carouselShown) << "the tap did not open the world carousel";
}

// The example lines are those of a first start with a touch at (90, 880) in frame 11.
TEST(ReadmeExamples, TheTraceLinesAreWhatAFirstStartWrites) {
  const std::vector<std::string> lines = blockFrom(R"({"call":"show","event":"scene","frame":1,"phase":"will","scene":"splash"})");
  ASSERT_EQ(lines.size(), 3u) << "the README's trace example changed";
  Work w;
  // The unnamed stream is destroyed at the end of this statement, which writes the file out before
  // the run. "wait 10" runs frames 1 to 10, so `began` arrives in frame 11 and `ended` in frame
  // 12.
  std::ofstream(w / "touch.txt") << "wait 10\nbegan 90 880\nwait 1\nended 90 880\nwait 100\n";
  const apptest::Finished run =
      w.run({"build/src/game/inkhole", "--headless", "--input", "touch.txt", "--trace", "trace.jsonl"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string written = apptest::readText(w / "trace.jsonl");
  // Compared as text, so key order and spacing matter, and the added line break stops a longer
  // trace line from matching by its beginning. The order of the three lines among themselves is
  // not checked.
  for (const std::string& line : lines) EXPECT_NE(written.find(line + "\n"), std::string::npos) << line;
}

TEST(ReadmeExamples, AFirstStartWritesTheSaveFilesAsDescribed) {
  const std::string options = R"({"LC":1,"M":1,"S":1})", record = R"({"P":0,"PN":0,"S":0})";
  // The same two strings serve twice: they must stand in the README between backquotes, and they
  // are what the files are compared with below.
  ASSERT_TRUE(documents("`" + options + "`") && documents("`" + record + "`"));
  Work w;
  const apptest::Finished run = w.run({"build/src/game/inkhole", "--headless", "--frames", "1"});
  ASSERT_EQ(run.status, 0) << run.err;
  // run() points XDG_DATA_HOME at `docs`, and the game adds its own folder below it.
  const fs::path docs = w / "docs/inkhole";
  EXPECT_EQ(apptest::readText(docs / "options.json"), options);
  // Builds the exact bytes expected: 25 equal records with a comma before each but the first, no
  // spaces and no final line break.
  std::string records = "[";
  for (int n = 0; n < 25; ++n) records += (n ? "," : "") + record;
  records += "]";
  for (const char* f : {"M1.json", "M2.json", "M3.json", "M4.json"}) EXPECT_EQ(apptest::readText(docs / f), records) << f;
}

/// One tool command of the README: the usage it documents, a concrete run of it, and what
/// that run must have done.
struct Command {
  // Becomes the last part of the test's name, so it must be unique and hold letters and digits,
  // without spaces or dashes.
  const char* name;
  const char* documented;
  std::vector<std::string> args;
  std::function<void(const Work&, const apptest::Finished&)> check;
  // This and `prepare` have defaults, so an entry may end after `check`. The entries are filled by
  // position: one that needs `prepare` alone still has to give an empty {} for the environment.
  std::vector<std::string> env = {};
  std::function<void(const Work&)> prepare = {};  ///< files the run needs in the folder
};

// The check for commands of which nothing but the exit status matters; both outputs go into the
// failure message.
void succeeds(const Work&, const apptest::Finished& r) { EXPECT_EQ(r.status, 0) << r.out << r.err; }

// The position in this list identifies a command: the suite's range, the test names and the test
// body all index it. Adding an entry is enough to add a test.
const std::vector<Command>& commands() {
  static const std::vector<Command> all = {
      {"TerrainShapes", "terrain shapes   data/terrain/mundoN_outlines.json data/terrain/mundoN.json",
       {"build/tools/terrain/terrain", "shapes", "data/terrain/mundo1_outlines.json", "mundo1.json"},
       [](const Work& w, const apptest::Finished& r) {
         ASSERT_EQ(r.status, 0) << r.err;
         // The tool writes into the working folder, because `data` is a link to the repository.
         // Its result has to equal the stored file byte for byte.
         EXPECT_EQ(apptest::readText(w / "mundo1.json"), apptest::readText(w / "data/terrain/mundo1.json"));
       }},
      {"TerrainCheckPasses", "terrain check    data/terrain/mundoN_outlines.json data/terrain/mundoN.json",
       {"build/tools/terrain/terrain", "check", "data/terrain/mundo2_outlines.json", "data/terrain/mundo2.json"},
       succeeds},
      {"TerrainCheckFailsOnADisagreement", "terrain check",
       {"build/tools/terrain/terrain", "check", "data/terrain/mundo2_outlines.json", "data/terrain/mundo1.json"},
       [](const Work&, const apptest::Finished& r) {
         // World 2's outlines are set against world 1's shapes, so the check must fail, and its
         // message must name the command that makes the shapes anew.
         EXPECT_EQ(r.status, 1);
         EXPECT_NE(r.err.find("run terrain shapes"), std::string::npos) << r.err;
       }},
      {"TerrainPictures", "terrain pictures data/terrain/mundoN_outlines.json DIR [N]",
       // World 2's outlines cut down to one level: every picture is a separate, slow render
       {"build/tools/terrain/terrain", "pictures", "mundo2_outlines.json", "pictures", "2"},
       [](const Work& w, const apptest::Finished& r) {
         ASSERT_EQ(r.status, 0) << r.err;
         // file_size throws when the file is missing, which fails the test too. The lower bound
         // rules out an empty or cut-off picture.
         for (const char* f : {"lvl25.png", "lvl25@2x.png"}) EXPECT_GT(fs::file_size(w / "pictures" / f), 1000u) << f;
         // Shows that the cut-down outlines were used and not the whole set.
         EXPECT_FALSE(fs::exists(w / "pictures/lvl1.png"));
       },
       {},
       [](const Work& w) {
         const json all = json::parse(apptest::readText(w / "data/terrain/mundo2_outlines.json"));
         // The nested braces make an object with the single key "lvl25", since a list of pairs
         // that begin with a string becomes an object. It goes to the folder's top, not through
         // the `data` link.
         std::ofstream(w / "mundo2_outlines.json") << json{{"lvl25", all["lvl25"]}}.dump();
       }},
      {"LevelViewWithASolution", "levelview N K out.png [SOLUTION.json|-] [script=FILE]",
       {"build/tools/levelview/levelview", "1", "2", "out.png", "data/solutions/mundo1/lvl2.json", "script=run.input"},
       [](const Work& w, const apptest::Finished& r) {
         ASSERT_EQ(r.status, 0) << r.err;
         EXPECT_GT(fs::file_size(w / "out.png"), 1000u);
         // The script it writes wins through the game binary.
         const apptest::Finished game = w.run({"build/src/game/inkhole", "--headless", "--start", "mundo1.lvls.lvl2",
                                               "--input", "run.input", "--trace", "t.jsonl"});
         // Runs in the same folder, where the tool has just left run.input.
         ASSERT_EQ(game.status, 0) << game.err;
         EXPECT_NE(apptest::readText(w / "t.jsonl").find("\"event\":\"win\""), std::string::npos);
       }},
      {"LevelViewPath", "`path=FILE` writes the ball's centre after each frame from Play, as a JSON list of\n[x, y]",
       {"build/tools/levelview/levelview", "1", "2", "out.png", "data/solutions/mundo1/lvl2.json", "path=route.json"},
       [](const Work& w, const apptest::Finished& r) {
         ASSERT_EQ(r.status, 0) << r.err;
         // The route starts where the ball does and ends in the black hole it wins in.
         const json level = json::parse(apptest::readText(w / "data/levels/mundo1.json"))["mundo1.lvls.lvl2"];
         const json route = json::parse(apptest::readText(w / "route.json"));
         // Also protects front() and back() below, which are undefined on an empty list.
         ASSERT_GT(route.size(), 10u);
         const auto near = [](const json& p, double x, double y, double d) {
           return std::hypot(p[0].get<double>() - x, p[1].get<double>() - y) <= d;
         };
         // The first entry is the centre after a frame has run, not the start itself, hence a
         // small tolerance.
         EXPECT_TRUE(near(route.front(), level["ballStartX"], level["ballStartY"], 5)) << route.front();
         // The distance is measured in a straight line: an end 39 across and 52 down from the
         // hole's centre is exactly 65 away and still passes.
         EXPECT_TRUE(near(route.back(), level["holeX"], level["holeY"], 65)) << route.back();
       }},
      {"LevelViewPlayAlone", "exits with status 0 when the run wins and 3 when\n   it does not",
       {"build/tools/levelview/levelview", "1", "2", "alone.png"},
       [](const Work& w, const apptest::Finished& r) {
         // No solution is given, so the ball is left to Play alone. Status 3 is the expected
         // result here, and a 0 would mean that the level wins itself.
         EXPECT_EQ(r.status, 3) << "status 3: the run did not win; " << r.err;
         EXPECT_GT(fs::file_size(w / "alone.png"), 1000u);
       }},
      {"SolverSearch", "solver N K OUT.json [strokes=S] [points=P] [seconds=T] [init=FILE] [staged] [fires=F] [window=R] [workers=W]",
       // refining a stored solution: a win is found and written at once
       {"build/tools/solver/solver", "1", "2", "found.json", "init=data/solutions/mundo1/lvl2.json", "seconds=1",
        "workers=1"},
       [](const Work& w, const apptest::Finished& r) {
         ASSERT_EQ(r.status, 0) << r.out << r.err;
         EXPECT_NE(r.out.find("best: captured, stars 3"), std::string::npos) << r.out;
         // If "strokes" were missing, operator[] would add it as null, which counts as empty, so
         // that case fails here as well.
         EXPECT_FALSE(json::parse(apptest::readText(w / "found.json"))["strokes"].empty());
       }},
      {"SolverSurvey", "solver N K - survey [tries=T]",
       {"build/tools/solver/solver", "1", "1", "-", "survey", "tries=2"}, succeeds},
      {"SolverJitter", "solver N K SOLUTION.json jitter [trials=T] [amount=A]",
       {"build/tools/solver/solver", "1", "2", "data/solutions/mundo1/lvl2.json", "jitter", "trials=2"},
       succeeds},
      {"ContactSheet", "cmake --build build --target contactsheet",
       // what the target runs
       {"build/tools/contactsheet/contactsheet_tool", "build/assets", "sheet.png"},
       [](const Work& w, const apptest::Finished& r) {
         ASSERT_EQ(r.status, 0) << r.err;
         EXPECT_GT(fs::file_size(w / "sheet.png"), 10000u);
       }},
      {"TerrainShapeTests", "ctest --test-dir build -R TerrainShape",
       {"ctest", "--test-dir", "build", "-N", "-R", "TerrainShape"},
       [](const Work&, const apptest::Finished& r) {
         ASSERT_EQ(r.status, 0) << r.err;
         // With -N ctest lists the tests without running them, and a pattern that matches nothing
         // need not change its exit status, so the printed total is checked. A total of 10 does
         // not contain this text.
         EXPECT_EQ(r.out.find("Total Tests: 0"), std::string::npos) << r.out;
       }},
      {"DumpLevels", "`--dump-levels`", {"build/src/game/inkhole", "--dump-levels"},
       [](const Work&, const apptest::Finished& r) {
         ASSERT_EQ(r.status, 0) << r.err;
         // The whole of stdout is parsed, so the program may print nothing but the JSON there.
         const json levels = json::parse(r.out);
         EXPECT_TRUE(levels.contains("mundo1.lvls.lvl1") && levels.contains("mundo4.lvls.lvl25"));
       }},
      {"Help", "`--help`", {"build/src/game/inkhole", "--help"},
       [](const Work&, const apptest::Finished& r) {
         ASSERT_EQ(r.status, 0);
         EXPECT_NE(r.out.find("--start SCENE"), std::string::npos);
       }},
      {"LongerRandomTouchRuns",
       "`INKHOLE_TOUCH_FIRST=N INKHOLE_TOUCH_PER_BLOCK=K build/tests/reliability_tests\n--gtest_filter='Seeds/RandomTouch.Block/0'`",
       {"build/tests/reliability_tests", "--gtest_filter=Seeds/RandomTouch.Block/0"}, succeeds,
       {"INKHOLE_TOUCH_FIRST=7", "INKHOLE_TOUCH_PER_BLOCK=1"}},
  };
  return all;
}

// The parameter is an index into commands() and not the entry itself.
class ReadmeCommand : public ::testing::TestWithParam<size_t> {};

TEST_P(ReadmeCommand, DoesWhatTheReadmeSays) {
  const Command& c = commands()[GetParam()];
  // Comes before the run: a command the README has dropped or reworded fails at once, without the
  // cost of running it.
  ASSERT_TRUE(documents(c.documented)) << "the README no longer documents: " << c.documented;
  Work w;
  if (c.prepare) c.prepare(w);
  // The run is an argument, so it has ended before the check starts. `w` lives until the test
  // returns, so the check can still read the files and start further runs in the folder.
  c.check(w, w.run(c.args, c.env));
}

// The range leaves out its end, so the indexes go from 0 to size() - 1. The last argument replaces
// the number in the test's name, giving for example
// ReadmeExamples/ReadmeCommand.DoesWhatTheReadmeSays/Help, which a filter can pick.
INSTANTIATE_TEST_SUITE_P(ReadmeExamples, ReadmeCommand, ::testing::Range<size_t>(0, commands().size()),
                         [](const auto& info) { return std::string(commands()[info.param].name); });

}  // namespace
