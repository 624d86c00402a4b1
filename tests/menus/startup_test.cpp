// Start-up: the save files made where they cannot be opened, the globals, the scenes
// loaded in advance, and the hand-over to the splash.
#include "ShellHarness.h"
#include "game/LinePalette.h"
#include "game/Music.h"
#include "game/Navigation.h"

namespace shelltest {
namespace {

using engine::SceneState;

// Prepares a directory, runs start-up once and looks at the files, the globals, the scene states
// and the trace it leaves. Files have to be planted before start-up, which creates only those that
// are missing and leaves an existing one byte for byte, damaged or not; finding the damage is left
// to the scenes that read it. The record here is what fills all 25 places of a newly made world
// file.
const json kEmptyRecord = {{"PN", 0}, {"S", 0}, {"P", 0}};

TEST(Startup, FirstLaunchOnAnEmptyDirectoryWritesTheDefaultsInOrder) {
  Shell shell;
  // These three get values start-up must replace; left at their initial ones, the checks further
  // down could pass without any reset.
  game::nextScene = "left over";
  game::actualWorld = 4;
  game::nextWorldOn = 1;
  shell.start();

  EXPECT_EQ(shell.readJson("options.json"), (json{{"S", 1}, {"M", 1}, {"LC", 1}}));
  for (int w = 1; w <= 4; ++w) {
    json a = shell.readJson(game::worldFileName(w));
    ASSERT_TRUE(a.is_array());
    ASSERT_EQ(a.size(), 25u);
    for (auto& r : a) EXPECT_EQ(r, kEmptyRecord);
  }
  // The trace gives the order of the writes, which the files themselves cannot show, and also
  // proves that nothing was written twice.
  std::vector<std::string> writes;
  for (auto& line : shell.rt().trace().lines())
    if (line.value("event", "") == "write")
      writes.push_back(line.value("file", ""));
  EXPECT_EQ(writes, (std::vector<std::string>{"options.json", "M1.json", "M2.json", "M3.json",
                                              "M4.json"}));

  EXPECT_EQ(game::nextScene, "");
  EXPECT_EQ(game::actualWorld, 1);
  EXPECT_EQ(game::nextWorldOn, 0);
  EXPECT_EQ(game::menuMusic().playing + game::worldMusic(1).playing +
                game::worldMusic(2).playing + game::worldMusic(3).playing +
                game::worldMusic(4).playing,
            0);
  EXPECT_EQ(game::menuMusic().channel, engine::kNoChannel);
  EXPECT_EQ(shell.audioCount("play"), 0);
  EXPECT_EQ(game::colorR[1], 9);
  EXPECT_EQ(game::colorG[5], 255);
  EXPECT_EQ(game::colorB[9], 1);

  for (const char* s : {"loadscene", "splash", "menu", "options", "mundos", "mundo1", "mundo2",
                        "mundo3", "mundo4"})
    EXPECT_EQ(shell.scenes().state(s), SceneState::Loaded) << s;
  EXPECT_EQ(shell.scenes().state("linecolor"), SceneState::NotLoaded);
  EXPECT_EQ(shell.scenes().state("resetgame"), SceneState::NotLoaded);

  // The order the modules loaded in: the first handler calls are for the splash only.
  shell.frames(1);
  // The splash is already the current scene while the transition to it is still running, so the
  // name alone does not mean that it is fully shown.
  EXPECT_EQ(shell.scenes().currentName(), "splash");
  EXPECT_TRUE(shell.scenes().transitionRunning());
}

TEST(Startup, OnlyTheMissingFileIsWrittenAndOthersStayAsTheyAre) {
  Shell shell;
  // The member order and the spacing are unusual, so parsing and rewriting the file would change
  // its bytes even with equal values.
  const std::string options = "{ \"LC\": 4, \"S\": 0, \"M\": 1 }";
  // Five slots let the world number be the index; slots 0 and 3 stay unused.
  std::string worlds[5];
  shell.writeFile("options.json", options);
  for (int w : {1, 2, 4}) {
    worlds[w] = Shell::worldWithStars(w * 5).dump(2);
    shell.writeFile(game::worldFileName(w), worlds[w]);
  }
  shell.start();
  EXPECT_EQ(shell.readFile("options.json"), options);
  for (int w : {1, 2, 4}) EXPECT_EQ(shell.readFile(game::worldFileName(w)), worlds[w]);
  json m3 = shell.readJson("M3.json");
  ASSERT_EQ(m3.size(), 25u);
  EXPECT_EQ(m3[0], kEmptyRecord);
}

TEST(Startup, DamagedFilesOpenSoStartUpLeavesThemAloneAndTheReadersWarnOnce) {
  Shell shell;
  shell.writeFile("options.json", "");
  shell.writeFile("M2.json", "{\"PN\": oops");
  shell.start();
  EXPECT_EQ(shell.readFile("options.json"), "");
  EXPECT_EQ(shell.readFile("M2.json"), "{\"PN\": oops");
  // The carousel and the World 2 grid both read it while they load.
  EXPECT_EQ(shell.problemsMentioning("M2.json"), 1);
  ASSERT_TRUE(shell.waitFor("menu"));
  EXPECT_EQ(shell.readFile("options.json"), "");
}

TEST(Startup, LeftoversOfSavesCutShortGoAndEverythingElseStays) {
  Shell shell;
  const std::string m1 = Shell::worldWithStars(12).dump();
  shell.writeFile("M1.json", m1);
  // A leftover is named with a dot, a save file's name or its ".bad" copy, another dot and six
  // characters.
  for (const char* name : {".M1.json.Ab12Cd", ".options.json.000001", ".M4.json.bad.qwerty"})
    shell.writeFile(name, "half a sav");
  // Each of these misses one part of that pattern: there is no world 5, notes.txt is no save file,
  // and the last has no leading dot.
  for (const char* name : {".M5.json.Ab12Cd", ".notes.txt.Ab12Cd", "M1.json.Ab12Cd"})
    shell.writeFile(name, "not ours");
  shell.start();
  for (const char* name : {".M1.json.Ab12Cd", ".options.json.000001", ".M4.json.bad.qwerty"})
    EXPECT_FALSE(shell.exists(name)) << name;
  for (const char* name : {".M5.json.Ab12Cd", ".notes.txt.Ab12Cd", "M1.json.Ab12Cd"})
    EXPECT_EQ(shell.readFile(name), "not ours") << name;
  EXPECT_EQ(shell.readFile("M1.json"), m1);
  EXPECT_EQ(shell.problemsMentioning("never finished"), 3);
}

TEST(Startup, StartSceneGoesStraightThereAfterTheSameSteps) {
  Shell shell;
  shell.startAt("options");
  // M4.json is the last file start-up writes, so its presence shows that the file step ran to its
  // end.
  EXPECT_TRUE(shell.exists("M4.json"));
  EXPECT_EQ(shell.scenes().state("splash"), SceneState::Loaded);
}

}  // namespace
}  // namespace shelltest
