// Reading the save files with care: damaged files give defaults, bad values give the
// default for that value alone, and a damaged file is kept aside before it is replaced.
#include "ShellHarness.h"
#include "game/menus/LevelGridScene.h"
#include "game/menus/OptionsScene.h"

namespace shelltest {
namespace {

using game::GameOptions;
using game::LevelRecord;

// Plants file contents in a fresh Shell's directory, runs the game's load and save functions on
// them, and compares the returned values, the bytes left on disk and the number of problems
// reported. A Shell has to be alive before a load or save, since the bare file names lead into its
// directory; a new one per case also starts the problem count at zero. Loading only reads and
// reports, while saving first copies a damaged file to its name plus ".bad". Two tests make single
// write steps fail through the storage hook, and the last one reaches the same code through the
// screens.
TEST(SaveFiles, UnreadableOptionsGiveTheDefaultsWithOneWarningAndStayUntouched) {
  // The cut-short text and the array hold zeros where the defaults are 1, so a loader that kept
  // the part it could read would fail here. The array and the number do parse as JSON, but only an
  // object counts as options.
  struct Case {
    const char* what;
    const char* content;
  } cases[] = {{"empty", ""},
               {"not JSON", "S=1 M=1"},
               {"cut short", "{\"S\":0,\"M\":0,"},
               {"an array", "[0,0,3]"},
               {"a bare number", "7"}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    Shell shell;
    shell.writeFile("options.json", c.content);
    // Three loads in one Shell must add up to one problem: the report is made once per file, not
    // once per read.
    for (int i = 0; i < 3; ++i) {
      GameOptions o = game::loadOptions("options.json");
      EXPECT_EQ(o.S, 1);
      EXPECT_EQ(o.M, 1);
      EXPECT_EQ(o.LC, 1);
    }
    EXPECT_EQ(shell.problemsMentioning("options.json"), 1);
    EXPECT_EQ(shell.readFile("options.json"), c.content);
    EXPECT_FALSE(shell.exists("options.json.bad"));
  }
}

TEST(SaveFiles, AMissingFileGivesTheDefaults) {
  Shell shell;
  GameOptions o = game::loadOptions("options.json");
  EXPECT_EQ(o.LC, 1);
  auto r = game::loadWorldRecords("M2.json");
  EXPECT_EQ(game::worldStars(r), 0);
}

TEST(SaveFiles, ABadOptionValueFallsBackAloneAndTheOthersStay) {
  // Each row expects at least one value that differs from its default, so falling back as a whole
  // would be caught. S and M take 0 or 1. LC runs from 1 to 9, so 0 and 10 give 1 while 9 stays.
  // Types are strict: "4", true and 4.5 are refused, not converted or rounded.
  struct Case {
    const char* content;
    int S, M, LC;
  } cases[] = {
      {R"({"S":0,"M":0,"LC":7})", 0, 0, 7},
      {R"({"LC":7,"M":0,"S":0})", 0, 0, 7},  // another member order reads alike
      {R"({"S":0,"M":0,"LC":0})", 0, 0, 1},
      {R"({"S":0,"M":0,"LC":10})", 0, 0, 1},
      {R"({"S":0,"M":0,"LC":"4"})", 0, 0, 1},
      {R"({"S":2,"M":0,"LC":4})", 1, 0, 4},
      {R"({"S":0,"M":-1,"LC":4})", 0, 1, 4},
      {R"({"S":true,"M":0,"LC":4})", 1, 0, 4},
      {R"({"S":0,"M":0,"LC":4.5})", 0, 0, 1},
      {R"({"S":0,"LC":9})", 0, 1, 9},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.content);
    Shell shell;
    shell.writeFile("options.json", c.content);
    GameOptions o = game::loadOptions("options.json");
    EXPECT_EQ(o.S, c.S);
    EXPECT_EQ(o.M, c.M);
    EXPECT_EQ(o.LC, c.LC);
  }
}

TEST(SaveFiles, ABadRecordValueFallsBackAloneAndTheArrayIsTakenToTwentyFive) {
  Shell shell;
  json a = Shell::worldWithStars(75);
  a[0]["S"] = 5;       // stars out of range
  a[1]["P"] = -3;      // negative points
  a[2]["PN"] = 2;      // passed flag other than 0 or 1
  a[3] = "level";      // not a record
  a[4].erase("S");     // missing member
  a[5]["P"] = 1e12;    // points past any whole number the game keeps
  shell.writeFile("M1.json", a.dump());
  auto r = game::loadWorldRecords("M1.json");
  EXPECT_EQ(r[0].S, 0);
  EXPECT_EQ(r[0].PN, 1);
  EXPECT_EQ(r[0].P, 20000);
  EXPECT_EQ(r[1].P, 0);
  EXPECT_EQ(r[1].S, 3);
  EXPECT_EQ(r[2].PN, 0);
  EXPECT_EQ(r[2].S, 3);
  EXPECT_EQ(r[3].PN + r[3].S + r[3].P, 0);
  EXPECT_EQ(r[4].S, 0);
  EXPECT_EQ(r[4].PN, 1);
  EXPECT_EQ(r[5].P, 0);
  EXPECT_EQ(r[6].S, 3);
  // Twenty-two records keep three stars, 22 * 3 = 66. The faults at indexes 1, 2 and 5 hit other
  // members, so those records still count in full.
  EXPECT_EQ(game::worldStars(r), 75 - 3 * 3);  // records 1, 4 and 5 lost their stars
  EXPECT_EQ(shell.problemsMentioning("M1.json"), 1);

  // Thirty records of three stars would sum to 90; the expected 75 shows that those after the 25th
  // are dropped. M2.json is rewritten in the same Shell for each length, so a load must read the
  // disk again and not reuse an earlier result.
  struct Length {
    int size;
    int stars;
  } lengths[] = {{3, 9}, {30, 75}, {0, 0}};
  for (auto& l : lengths) {
    SCOPED_TRACE(l.size);
    json b = json::array();
    for (int i = 0; i < l.size; ++i) b.push_back({{"PN", 1}, {"S", 3}, {"P", 100}});
    shell.writeFile("M2.json", b.dump());
    auto rr = game::loadWorldRecords("M2.json");
    EXPECT_EQ(game::worldStars(rr), l.stars);
    // The loaded set has 25 entries, so index 30 would be out of range. For a shorter file, the
    // first entry past its end, index 3 or 0 here, must be an unpassed record.
    if (l.size < 25) {
      EXPECT_EQ(rr[l.size].PN, 0);
    }
  }
}

TEST(SaveFiles, SavingOverADamagedFileKeepsItsOldContentAsBad) {
  struct Case {
    const char* name;
    std::string content;
    // Damaged is wider than unparsable: one value out of range, or an array with no records, is
    // enough for the old content to be kept.
    bool damaged;
  } cases[] = {{"options.json", "{\"S\":", true},
               {"options.json", R"({"S":1,"M":1,"LC":42})", true},
               {"options.json", R"({"S":1,"M":0,"LC":3})", false},
               {"M3.json", "", true},
               {"M3.json", "[]", true},
               {"M3.json", Shell::worldWithStars(6).dump(), false}};
  for (auto& c : cases) {
    std::string content = c.content;
    SCOPED_TRACE(std::string(c.name) + " holding " + content);
    Shell shell;
    shell.writeFile(c.name, content);
    if (std::string(c.name) == "options.json")
      game::saveOptions(c.name, GameOptions{0, 1, 4});
    else
      game::saveWorldRecords(c.name, game::WorldRecords{});
    EXPECT_EQ(shell.exists(std::string(c.name) + ".bad"), c.damaged);
    if (c.damaged) {
      EXPECT_EQ(shell.readFile(std::string(c.name) + ".bad"), content);
    }
    json now = shell.readJson(c.name);
    if (std::string(c.name) == "options.json")
      EXPECT_EQ(now, (json{{"S", 0}, {"M", 1}, {"LC", 4}}));
    else
      EXPECT_EQ(now.size(), 25u);
  }
}

TEST(SaveFiles, ADamagedFileStaysUntilItsCopyIsOnDiskAndIsNotSavedOverWithoutIt) {
  using Step = engine::Storage::WriteStep;
  // The copy fails at each step of its write, as on a nearly full disk.
  for (Step failing : {Step::Create, Step::Write, Step::Flush, Step::Rename}) {
    SCOPED_TRACE(static_cast<int>(failing));
    Shell shell;
    // The copy is later compared with all 40014 bytes, 40000 blanks and 14 of cut-off JSON, so one
    // made from trimmed or reparsed text would differ.
    const std::string damaged = std::string(40000, ' ') + "[{\"PN\":1,\"S\":3";
    shell.writeFile("M1.json", damaged);
    shell.writeFile("options.json", "{\"S\":0,");
    auto& storage = shell.rt().storage();
    // Returning false makes a step fail. Only names ending in ".bad" are hit, so the save's own
    // write could succeed; the refusals below come from the missing copy.
    storage.beforeStep = [&](Step step, const std::string& name) {
      return !(name.ends_with(".bad") && step == failing);
    };
    EXPECT_FALSE(game::saveWorldRecords("M1.json", game::WorldRecords{}));
    EXPECT_FALSE(game::saveOptions("options.json", GameOptions{0, 0, 2}));
    EXPECT_EQ(shell.readFile("M1.json"), damaged);
    EXPECT_EQ(shell.readFile("options.json"), "{\"S\":0,");
    EXPECT_FALSE(shell.exists("M1.json.bad"));
    EXPECT_GE(shell.problemsMentioning("could not keep the damaged \"M1.json\""), 1);
    // Unfinished writes use names that start with a dot. None may remain, even when the rename is
    // the step that fails.
    for (auto& e : fs::directory_iterator(shell.dir))
      EXPECT_NE(e.path().filename().string()[0], '.') << "left behind: " << e.path();

    // Once there is room again, the copy is made byte for byte and then the save lands.
    storage.beforeStep = nullptr;
    EXPECT_TRUE(game::saveWorldRecords("M1.json", game::WorldRecords{}));
    EXPECT_EQ(shell.readFile("M1.json.bad"), damaged);
    EXPECT_EQ(shell.readJson("M1.json"), Shell::worldWithStars(0));
  }
}

TEST(SaveFiles, AWriteThatFailsIsReportedAndTheOldFileStays) {
  using Step = engine::Storage::WriteStep;
  Shell shell;
  shell.writeFile("M1.json", Shell::worldWithStars(6).dump());
  shell.writeOptions(1, 0, 3);
  const std::string m1 = shell.readFile("M1.json"), options = shell.readFile("options.json");
  // Both files are sound here, so no copy is due and the failing step belongs to the save itself.
  shell.rt().storage().beforeStep = [](Step step, const std::string&) { return step != Step::Write; };
  EXPECT_FALSE(game::saveWorldRecords("M1.json", game::WorldRecords{}));
  EXPECT_FALSE(game::saveOptions("options.json", GameOptions{0, 0, 2}));
  EXPECT_EQ(shell.readFile("M1.json"), m1);
  EXPECT_EQ(shell.readFile("options.json"), options);
  EXPECT_EQ(shell.problemsMentioning("could not write \"M1.json\""), 1);
  EXPECT_EQ(shell.problemsMentioning("could not write \"options.json\""), 1);
  shell.rt().storage().beforeStep = nullptr;
  EXPECT_TRUE(game::saveOptions("options.json", GameOptions{0, 0, 2}));
  EXPECT_EQ(shell.readJson("options.json"), (json{{"S", 0}, {"M", 0}, {"LC", 2}}));
}

TEST(SaveFiles, AFileWithANulByteIsDamagedAndKeptWholeAsBad) {
  // The length is given because a string built from the literal alone would stop at the NUL: 20
  // bytes of valid options, the NUL and 10 bytes after it make 31.
  const std::string options("{\"S\":0,\"M\":0,\"LC\":5}\0{\"more\":1}", 31);
  const std::string world = Shell::worldWithStars(9).dump() + std::string("\0\0tail", 6);
  Shell shell;
  shell.writeFile("options.json", options);
  shell.writeFile("M2.json", world);
  GameOptions o = game::loadOptions("options.json");
  // The defaults add up to 1 + 1 + 1 = 3, the readable part before the NUL to 0 + 0 + 5 = 5.
  EXPECT_EQ(o.S + o.M + o.LC, 3) << "the defaults, not the part before the NUL";
  EXPECT_EQ(game::worldStars(game::loadWorldRecords("M2.json")), 0);
  EXPECT_EQ(shell.problemsMentioning("NUL"), 2);
  EXPECT_TRUE(game::saveOptions("options.json", GameOptions{1, 1, 2}));
  EXPECT_TRUE(game::saveWorldRecords("M2.json", game::WorldRecords{}));
  EXPECT_EQ(shell.readFile("options.json.bad"), options);
  EXPECT_EQ(shell.readFile("M2.json.bad"), world);
}

TEST(SaveFiles, WritesKeepTheFormatAndAnInterruptedWriteLeavesTheOldFileWhole) {
  Shell shell;
  game::WorldRecords r{};
  r[0] = LevelRecord{1, 2, 21200};
  game::saveWorldRecords("M1.json", r);
  json written = shell.readJson("M1.json");
  ASSERT_TRUE(written.is_array());
  ASSERT_EQ(written.size(), 25u);
  EXPECT_EQ(written[0], (json{{"PN", 1}, {"S", 2}, {"P", 21200}}));
  EXPECT_EQ(written[24], (json{{"PN", 0}, {"S", 0}, {"P", 0}}));
  std::string before = shell.readFile("M1.json");

  shell.rt().storage().simulateCrashBeforeRename = true;
  r[1] = LevelRecord{1, 3, 25000};
  game::saveWorldRecords("M1.json", r);
  shell.rt().storage().simulateCrashBeforeRename = false;
  EXPECT_EQ(shell.readFile("M1.json"), before);
  // The two stars are those of the first save; had the second landed, the total would be 2 + 3 =
  // 5.
  EXPECT_EQ(game::worldStars(game::loadWorldRecords("M1.json")), 2);
}

TEST(SaveFiles, TheScreensCarryOnOverDamagedFilesAndKeepThemAsideWhenTheySave) {
  Shell shell;
  shell.writeFile("options.json", "{\"S\":0,");
  shell.writeFile("M1.json", "[{\"PN\":1,\"S\":3");
  shell.startAt("mundo1");
  auto* grid = shell.scene<game::LevelGridScene>("mundo1");
  // The cut-off text claims a passed level with three stars, yet the total stays at 0 of 25 * 3.
  EXPECT_EQ(grid->header.white->text(), "0/75");
  EXPECT_TRUE(grid->tiles[1]->hasTouchHandler());
  EXPECT_FALSE(grid->tiles[2]->hasTouchHandler());
  EXPECT_EQ(grid->gameOptions.S, 1);

  shell.goTo("options");
  EXPECT_EQ(shell.scene<game::OptionsScene>("options")->optsound->frame(), 1);
  shell.tap(206, 386);  // sound off: the first save of the options
  EXPECT_EQ(shell.readFile("options.json.bad"), "{\"S\":0,");
  EXPECT_EQ(shell.readJson("options.json"), (json{{"S", 0}, {"M", 1}, {"LC", 1}}));
  shell.tap(206, 386);  // the file is sound now: nothing more is kept aside
  EXPECT_EQ(shell.readFile("options.json.bad"), "{\"S\":0,");

  shell.tap(320, 550);
  ASSERT_TRUE(shell.waitFor("resetgame"));
  shell.tap(320, 500);
  EXPECT_EQ(shell.readFile("M1.json.bad"), "[{\"PN\":1,\"S\":3");
  EXPECT_EQ(shell.readJson("M1.json"), Shell::worldWithStars(0));
  // Start-up made M2.json as a sound file, so no copy of it is due even after the reset.
  EXPECT_FALSE(shell.exists("M2.json.bad"));
}

}  // namespace
}  // namespace shelltest
