// Reading the worlds' facts and the levels from their data files: what a good file gives, the
// errors of a bad one (naming the file, the level and the field), the terrain box taken from
// the outlines, and the game binary refusing to start on bad data.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/levels/DumpLevels.h"
#include "game/levels/LevelData.h"

using nlohmann::json;

// POSIX leaves it to the program to declare this array. runGame hands it to posix_spawn, so the
// game runs with the same environment as the test.
extern "C" char** environ;

namespace {

const std::string kAssets = ENGINE_DEFAULT_ASSETS_DIR;

// A file that can't be opened gives an empty string and no error: the stream has nothing to copy.
// The failure then shows up in the caller, as a JSON parse error or a failed comparison. Binary
// mode keeps the bytes just as they are in the file.
std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A level of World 2 with every kind of field; `extra` is spliced in before the pads.
std::string levelText(const std::string& name, int level, const std::string& extra = "") {
  // The result is one member of an object, without the outer braces, so callers wrap it in braces
  // and join several with commas. The name and the number are separate arguments so that a test
  // can make them disagree. `extra` is raw JSON text and must be empty or end in a comma, since
  // "trampolines" follows it directly.
  return "\"" + name + "\": {\"worldNumber\": 2, \"levelNumber\": " + std::to_string(level) +
         ", \"terrainX\": 320, \"terrainY\": 480, \"ballStartX\": 80, \"ballStartY\": 180,"
         " \"holeX\": 500, \"holeY\": 880, \"star1X\": 100, \"star1Y\": 300, \"star2X\": 300,"
         " \"star2Y\": 500, \"star3X\": 500, \"star3Y\": 700, " + extra +
         "\"trampolines\": [{\"x\": 100, \"y\": 800, \"rotation\": 0, \"bounce\": 2, \"friction\": 0.5,"
         " \"width\": 129}, {\"x\": 300, \"y\": 800, \"rotation\": 10, \"bounce\": 3, \"friction\": 0.5,"
         " \"width\": 109}]}";
}

// Ends in a comma because levelText needs that of its `extra`. The cannon's fields go together: a
// level given cannonSpeed without the others is refused with "cannonX: missing".
const std::string kCannon =
    "\"cannonX\": 80, \"cannonY\": 900, \"cannonMinAngle\": -10, \"cannonMaxAngle\": 80,"
    " \"cannonFirstSweep\": \"anticlockwise\", \"cannonSweepStep\": 2, \"cannonStartRotation\": 0,"
    " \"cannonSpeed\": 1400, \"cannonFireClick\": true, ";

// Runs the reader and gives the message it threw, or an empty string if it threw nothing, which
// matches none of the expected texts. Only LevelDataError is caught. An exception of another type,
// such as one of the JSON library's own, goes through and fails the test, so it can't pass for a
// proper message.
std::string errorOf(const std::function<void()>& read) {
  try {
    read();
  } catch (const game::LevelDataError& e) {
    return e.what();
  }
  return "";
}

}  // namespace

TEST(LevelData, ALevelFileGivesItsLevelsInPlayOrderWithTheirGadgets) {
  // Level 2 stands before level 1 in the text, so the order checked below can't be just the order
  // of writing.
  const std::string text = "{" + levelText("mundo2.lvls.lvl2", 2) + ", " +
                           levelText("mundo2.lvls.lvl1", 1, kCannon + "\"levelTitleColour\": [26, 41, 65], ") + "}";
  const auto levels = game::levelsFromJson(2, text, "mundo2.json");
  // ASSERT and not EXPECT, since the lines below index into the list and a short one must end the
  // test here.
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels[0].levelNumber, 1);
  EXPECT_EQ(levels[1].levelNumber, 2);
  const game::LevelDefinition& d = levels[0];
  EXPECT_EQ(d.worldNumber, 2);
  EXPECT_EQ(d.star2Y, 500);
  ASSERT_EQ(d.trampolines.size(), 2u);
  EXPECT_EQ(d.trampolines[1].width, 109) << "pads keep their order";
  ASSERT_TRUE(d.cannon.has_value());
  EXPECT_EQ(d.cannon->cannonFirstSweep, game::Sweep::Anticlockwise);
  EXPECT_TRUE(d.cannon->cannonFireClick);
  EXPECT_EQ(d.cannon->cannonSpeed, 1400);
  // A gadget the file doesn't mention stays an empty optional and is not filled with default
  // values.
  EXPECT_FALSE(d.teleporter.has_value());
  ASSERT_TRUE(d.levelTitleColour.has_value());
  EXPECT_EQ(d.levelTitleColour->b, 65);
  EXPECT_FALSE(levels[1].cannon.has_value());

  // Its JSON form (with a box, as the game holds it) reads back as the same level.
  game::LevelDefinition boxed = d;
  // A level file may not give the box itself, so it is set by hand here. In the game's data it
  // comes from the outlines through takeTerrainBoxes.
  boxed.terrainWidth = 600;
  boxed.terrainHeight = 500;
  const json once = boxed;
  // Level to JSON, back to a level and to JSON again must change nothing. Comparing the two JSON
  // forms covers every written field at once, without needing an equality operator on the level.
  EXPECT_EQ(json(once.get<game::LevelDefinition>()), once);
}

TEST(LevelData, ABadLevelFileIsRefusedNamingTheFileTheLevelAndTheField) {
  const std::string one = "mundo2.lvls.lvl1";
  const struct {
    // Raw text and not a json value, because a json object can hold neither a file that is cut
    // short nor a key given twice.
    std::string text;
    // Only the start of the message is given, so the rest, such as the JSON parser's own account
    // of a syntax error, may be worded freely.
    const char* error;
  } cases[] = {
      {"{" + levelText(one, 1), "mundo2.json: not readable as JSON: "},
      {"[1, 2]", "mundo2.json: an object"},
      {"{" + levelText(one, 1) + ", " + levelText(one, 1) + "}", "mundo2.json: \"mundo2.lvls.lvl1\" is given twice"},
      {"{" + levelText(one, 1, kCannon + "\"cannonX\": 90, ") + "}",
       "mundo2.json: mundo2.lvls.lvl1: \"cannonX\" is given twice"},
      {"{" + levelText("mundo3.lvls.lvl1", 1) + "}", "mundo2.json: mundo3.lvls.lvl1: not a level name of World 2"},
      {"{" + levelText("mundo2.lvl1", 1) + "}", "mundo2.json: mundo2.lvl1: not a level name of World 2"},
      {"{" + levelText(one, 2) + "}", "mundo2.json: mundo2.lvls.lvl1: levelNumber: 1 is needed here"},
      {"{" + levelText(one, 1, "\"star2y\": 5, ") + "}", "mundo2.json: mundo2.lvls.lvl1: star2y: not a field"},
      {"{" + levelText(one, 1, "\"teleporterInX\": 5, ") + "}",
       "mundo2.json: mundo2.lvls.lvl1: teleporterInY: missing"},
      {"{" + levelText(one, 1, "\"cannonSpeed\": 1400, ") + "}", "mundo2.json: mundo2.lvls.lvl1: cannonX: missing"},
      {"{" + levelText(one, 1, "\"terrainWidth\": 600, ") + "}",
       "mundo2.json: mundo2.lvls.lvl1: terrainWidth: the terrain box is given by the terrain outlines"},
      {"{" + levelText(one, 1, "\"levelTitleColour\": [26, 300, 65], ") + "}",
       "mundo2.json: mundo2.lvls.lvl1: levelTitleColour: each of r, g, b"},
      {"{" + levelText(one, 1) + ", " + levelText("mundo2.lvls.lvl3", 3) + "}",
       "mundo2.json: no mundo2.lvls.lvl2: the levels run from 1 without a gap"},
  };
  for (const auto& c : cases) {
    const std::string error = errorOf([&] { game::levelsFromJson(2, c.text, "mundo2.json"); });
    // rfind with position 0 can match only at the very start, so this asks whether the message
    // begins with the wanted text. An empty message, when nothing was thrown, gives npos and
    // fails.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << "wanted \"" << c.error << "\", got \"" << error << "\"";
  }

  // Each value, changed to a bad one in a good level, is named with the level and the field.
  const struct {
    const char* field;
    // A json value lets one column hold text, null, a fraction or a number such as 1e300, which is
    // valid JSON but too big for a float. The 90 for cannonMinAngle is fine by itself and wrong
    // only against the cannonMaxAngle of 80 in kCannon.
    json value;
    const char* error;
  } values[] = {
      {"holeX", "far", "holeX: a number is needed, found \"far\""},
      {"star3Y", nullptr, "star3Y: a number is needed, found null"},
      {"ballStartX", 1e300, "ballStartX: out of range"},
      {"cannonFirstSweep", "sideways", "cannonFirstSweep: \"clockwise\" or \"anticlockwise\" is needed"},
      {"cannonFireClick", 1, "cannonFireClick: true or false is needed"},
      {"cannonSweepStep", 0, "cannonSweepStep: the cannon turns by more than 0 a frame"},
      {"cannonMinAngle", 90, "cannonMinAngle: above cannonMaxAngle"},
      {"worldNumber", 3, "worldNumber: 2 is needed here"},
      {"levelNumber", 1.5, "levelNumber: a whole number is needed"},
  };
  // The good level needs the whole cannon: with only the one field a row changes, the error would
  // be about a missing cannon field and not about the bad value.
  const json good = json::parse("{" + levelText(one, 1, kCannon) + "}");
  for (const auto& v : values) {
    // Each row starts from a fresh copy, so one value at a time is wrong and the error can't come
    // from an earlier row.
    json bad = good;
    bad[one][v.field] = v.value;
    const std::string error = errorOf([&] { game::levelsFromJson(2, bad.dump(), "mundo2.json"); });
    EXPECT_EQ(error.rfind("mundo2.json: mundo2.lvls.lvl1: " + std::string(v.error), 0), 0u)
        << "got \"" << error << "\" for " << v.field;
  }
  json pad = good;
  // Pads are counted from 0 in the message, so the second pad is trampolines[1].
  pad[one]["trampolines"][1].erase("width");
  EXPECT_EQ(errorOf([&] { game::levelsFromJson(2, pad.dump(), "mundo2.json"); }),
            "mundo2.json: mundo2.lvls.lvl1: trampolines[1].width: missing");
}

TEST(LevelData, TheTerrainBoxIsTheOutlinesEntrysWidthAndHeight) {
  auto levels = game::levelsFromJson(2, "{" + levelText("mundo2.lvls.lvl1", 1) + "}", "mundo2.json");
  // The outlines use the short key "lvl1", without the world's prefix. The box is written into the
  // levels passed in, and an entry that belongs to no level, here "notes", is passed over.
  game::takeTerrainBoxes(levels, R"({"lvl1": {"width": 614, "height": 618, "pieces": []}, "notes": {}})",
                         "mundo2_outlines.json");
  EXPECT_EQ(levels[0].terrainWidth, 614);
  EXPECT_EQ(levels[0].terrainHeight, 618);
  const struct {
    const char* outlines;
    const char* error;
  } cases[] = {
      {R"({"lvl2": {"width": 614, "height": 618}})", "mundo2_outlines.json: lvl1: no entry"},
      {R"({"lvl1": {"height": 618}})", "mundo2_outlines.json: lvl1: width: a whole number of content units above 0 is needed, found none"},
      {R"({"lvl1": {"width": 614, "height": 0}})", "mundo2_outlines.json: lvl1: height: a whole number of content units above 0 is needed, found 0"},
      {R"({"lvl1": {"width": 614.5, "height": 618}})", "mundo2_outlines.json: lvl1: width: a whole number"},
  };
  // The levels still hold the box from the good call above, yet each bad outline must be refused:
  // an earlier box doesn't stand in for a missing or bad one.
  for (const auto& c : cases)
    EXPECT_EQ(errorOf([&] { game::takeTerrainBoxes(levels, c.outlines, "mundo2_outlines.json"); }).rfind(c.error, 0), 0u)
        << c.error;
}

TEST(LevelData, TheWorldsFileGivesEveryWorldAndRefusesABadValue) {
  const std::string path = kAssets + "/data/worlds.json";
  const json good = json::parse(readText(path));
  // The file goes through parse and dump first, as the spoilt copies below do, so the edit is the
  // only difference between a good case and a bad one.
  const auto worlds = game::worldsFromJson(good.dump(), "worlds.json");
  for (int w = 1; w <= game::kWorldCount; ++w) EXPECT_EQ(worlds[w].worldNumber, w);
  EXPECT_EQ(worlds[1].tutorialPageImages.size(), 2u);
  // The worlds are indexed by their number, from 1, while the file's list counts from 0, so world
  // 3 is good[2].
  EXPECT_EQ(json(worlds[3]), good[2]) << "a world's JSON form is the file's";

  const struct {
    // Makes one edit in a copy of the good file. The errors name a world by its place in the list,
    // counted from 1: after the swap, world 2's entry stands first and is reported as world 1 with
    // the wrong worldNumber, and an edit of j[3] is reported as world 4.
    std::function<void(json&)> slip;
    const char* error;
  } cases[] = {
      {[](json& j) { j.erase(j.size() - 1); }, "worlds.json: a list of the 4 worlds is needed"},
      {[](json& j) { std::swap(j[0], j[1]); }, "worlds.json: world 1: worldNumber: 1 is needed here"},
      {[](json& j) { j[1].erase("music"); }, "worlds.json: world 2: music: missing"},
      {[](json& j) { j[2]["unlockStars"] = -5; }, "worlds.json: world 3: unlockStars: out of range"},
      {[](json& j) { j[3]["terrainLook"]["speck"][1] = "#12345"; },
       "worlds.json: world 4: terrainLook.speck[1]: a colour \"#rrggbb\" is needed"},
      {[](json& j) { j[0]["tutorialPageImages"][1]["width"] = "wide"; },
       "worlds.json: world 1: tutorialPageImages[1].width: a number is needed"},
      {[](json& j) { j[0]["frameAtcreate"] = true; }, "worlds.json: world 1: frameAtcreate: not a field"},
  };
  for (const auto& c : cases) {
    json bad = good;
    c.slip(bad);
    const std::string error = errorOf([&] { game::worldsFromJson(bad.dump(), "worlds.json"); });
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << "wanted \"" << c.error << "\", got \"" << error << "\"";
  }
}

namespace {

struct GameRun {
  // Stays -1 if the game couldn't be started or was ended by a signal, so a crash can't be taken
  // for the exit code 1 of a refusal.
  int exitCode = -1;
  std::string out, err;
};

// The game binary with `args`, its output and errors caught in files under `dir`.
GameRun runGame(const std::filesystem::path& dir, std::vector<std::string> args) {
  // The names are the same for every run in `dir`, so a run overwrites the output of the one
  // before. That is harmless because the texts are read into the result before returning.
  const std::string out = (dir / "out.txt").string(), err = (dir / "err.txt").string();
  args.insert(args.begin(), INKHOLE_GAME_BINARY);
  std::vector<char*> argv;
  // These pointers lead into the strings of `args`, so `args` must not change after this loop. It
  // is taken by value because the program's path is put in front and argv needs writable
  // characters.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  // The files are opened in the child only, as its standard output and errors; the test's own
  // streams are untouched. With files, unlike pipes, the game can't block on a full buffer while
  // the test sits in waitpid.
  posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  GameRun run;
  pid_t pid = 0;
  // posix_spawn returns 0 on success and doesn't search PATH, so the binary has to be given as a
  // path.
  if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  }
  posix_spawn_file_actions_destroy(&files);
  run.out = readText(out);
  run.err = readText(err);
  return run;
}

}  // namespace

TEST(LevelData, TheGameRefusesToStartOnBadDataAndDumpsWhatItRead) {
  namespace fs = std::filesystem;
  // The process number in the name keeps test processes running at the same time out of each
  // other's folders. Anything left there by an earlier process with that number is removed first.
  const fs::path dir = fs::temp_directory_path() / ("inkhole-level-data-" + std::to_string(getpid()));
  fs::remove_all(dir);
  const fs::path assets = dir / "assets";
  fs::create_directories(assets / "data" / "levels");
  fs::create_directories(assets / "data" / "terrain");
  // The game gets a copy of the data files, so they can be spoilt below without touching the real
  // assets.
  fs::copy_file(kAssets + "/data/worlds.json", assets / "data" / "worlds.json");
  for (int w = 1; w <= game::kWorldCount; ++w) {
    const std::string n = "mundo" + std::to_string(w);
    fs::copy_file(kAssets + "/data/levels/" + n + ".json", assets / "data" / "levels" / (n + ".json"));
    fs::copy_file(kAssets + "/data/terrain/" + n + "_outlines.json",
                  assets / "data" / "terrain" / (n + "_outlines.json"));
  }
  const std::vector<std::string> dump = {"--assets", assets.string(), "--dump-levels"};

  const GameRun good = runGame(dir, dump);
  EXPECT_EQ(good.exitCode, 0) << good.err;
  // The texts must match exactly, so the game may print nothing else on its standard output.
  EXPECT_EQ(good.out, game::dumpLevels()) << "--dump-levels prints what was read";

  const fs::path levels3 = assets / "data" / "levels" / "mundo3.json";
  json three = json::parse(readText(levels3.string()));
  three["mundo3.lvls.lvl7"]["cannonSpeed"] = "fast";
  // The unnamed stream is closed at the end of this statement, so the whole file is on disk before
  // the game starts.
  std::ofstream(levels3) << three.dump(1);
  // Both the dump and a normal start without a window must refuse the data, with the full path in
  // the message and nothing on standard output.
  for (const auto& args : {dump, std::vector<std::string>{"--assets", assets.string(), "--headless", "--frames", "1"}}) {
    const GameRun bad = runGame(dir, args);
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_EQ(bad.out, "");
    EXPECT_NE(bad.err.find(levels3.string() + ": mundo3.lvls.lvl7: cannonSpeed: a number is needed, found \"fast\""),
              std::string::npos)
        << bad.err;
  }

  fs::remove(assets / "data" / "terrain" / "mundo4_outlines.json");
  // World 3's good file is put back, leaving the missing outlines as the only thing wrong.
  std::ofstream(levels3) << readText(kAssets + "/data/levels/mundo3.json");
  const GameRun noBox = runGame(dir, dump);
  EXPECT_EQ(noBox.exitCode, 1);
  EXPECT_NE(noBox.err.find("mundo4_outlines.json: cannot be read"), std::string::npos) << noBox.err;
  fs::remove_all(dir);
}

TEST(LevelData, EachTerrainPictureAndShapeSetHaveTheLevelsBox) {
  // The box is written once, in the outlines: the game shows the picture at that size, the
  // terrain tool draws it at that size (1x and @2x), and the shape set has the level's entry.
  auto pngSize = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A PNG begins with 8 bytes of signature, then the first chunk's length and type at 4 bytes
    // each, then the width at byte 16 and the height at byte 20. The zeros matter when a picture
    // is missing: its size reads as 0 by 0 and the comparison fails.
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    // PNG numbers have their highest byte first: the bytes 0, 0, 2, 102 give 2 * 256 + 102 = 614.
    auto be = [&](int at) { return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3]; };
    return std::pair<int, int>(be(16), be(20));
  };
  for (int w = 1; w <= game::kWorldCount; ++w) {
    const json shapes = json::parse(readText(kAssets + "/data/terrain/mundo" + std::to_string(w) + ".json"));
    // The equal count rules out spare entries, and the check of each level's key below rules out
    // missing ones.
    EXPECT_EQ(shapes.size(), game::worldLevels(w).size()) << "world " << w << ": one shape set entry per level";
    for (const game::LevelDefinition& d : game::worldLevels(w)) {
      const std::string picture = kAssets + "/mundo" + std::to_string(w) + "/objects/lvl" + std::to_string(d.levelNumber);
      SCOPED_TRACE(picture);
      EXPECT_TRUE(shapes.contains("lvl" + std::to_string(d.levelNumber)));
      EXPECT_EQ(pngSize(picture + ".png"), std::make_pair(int(d.terrainWidth), int(d.terrainHeight)));
      EXPECT_EQ(pngSize(picture + "@2x.png"), std::make_pair(2 * int(d.terrainWidth), 2 * int(d.terrainHeight)));
    }
  }
}
