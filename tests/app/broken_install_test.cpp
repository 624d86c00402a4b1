// A broken install fails loudly: without a level's whole terrain the game does not start
// (nor open that level), so no level is built open and won by Play alone, and nothing is
// saved. A mistyped --start scene is an error too.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RunProgram.h"
#include "engine/Runtime.h"
#include "game/levels/LevelDefinition.h"
#include "game/play/LevelScenes.h"
#include "game/play/TerrainShapeSet.h"

namespace {

using apptest::fs::path;
using nlohmann::json;
namespace fs = std::filesystem;

/// A copy of the built assets (the pictures and sounds linked, the game data copied) whose
/// shape sets a case may damage.
const path kBuiltAssets = path(INKHOLE_BUILD_DIR) / "assets";

struct AssetsCopy {
  apptest::TempDir dir{"assets"};
  path assets = dir.path / "assets";
  path docs = dir.path / "docs";
  AssetsCopy() {
    fs::create_directories(assets);
    fs::create_directories(docs);
    for (const auto& e : fs::directory_iterator(kBuiltAssets))
      if (e.path().filename() != "data") fs::create_symlink(e.path(), assets / e.path().filename());
    fs::copy(kBuiltAssets / "data", assets / "data", fs::copy_options::recursive);
  }
  path shapeSet(int world) const { return assets / "data" / "terrain" / ("mundo" + std::to_string(world) + ".json"); }
  json read(int world) const { return json::parse(apptest::readText(shapeSet(world))); }
  void write(int world, const json& j) const { std::ofstream(shapeSet(world)) << j.dump(); }
  apptest::Finished play(const std::string& scene, long frames) const {
    return apptest::runProgram({INKHOLE_GAME_BINARY, "--headless", "--assets", assets.string(), "--data-dir",
                                docs.string(), "--start", scene, "--frames", std::to_string(frames)},
                               dir.path);
  }
};

struct Damage {
  const char* what;
  int world;
  void (*apply)(const AssetsCopy&, int world);
  const char* named;  ///< besides the file's path, what the message names
};

const Damage kDamages[] = {
    {"the shape set removed", 1, [](const AssetsCopy& a, int w) { fs::remove(a.shapeSet(w)); }, "cannot read"},
    {"a shape set that is no JSON", 3,
     [](const AssetsCopy& a, int w) { std::ofstream(a.shapeSet(w)) << "{\"lvl1\": [ cut short"; }, "not a JSON"},
    {"a shape set that is a folder", 2,
     [](const AssetsCopy& a, int w) {
       fs::remove(a.shapeSet(w));
       fs::create_directory(a.shapeSet(w));
     },
     "mundo2.json"},
    {"a level's entry removed", 1,
     [](const AssetsCopy& a, int w) {
       json j = a.read(w);
       j.erase("lvl8");
       a.write(w, j);
     },
     "lvl8"},
    {"a level's entry emptied", 4,
     [](const AssetsCopy& a, int w) {
       json j = a.read(w);
       j["lvl25"] = json::array();
       a.write(w, j);
     },
     "lvl25"},
    {"one fixture of a level damaged", 2,
     [](const AssetsCopy& a, int w) {
       json j = a.read(w);
       j["lvl11"][0]["shape"] = json::array({0, 0, 1});
       a.write(w, j);
     },
     "lvl11 fixture 1"},
};

// World 1 level 1 is captured by Play alone when it has no terrain: it must never open.
TEST(BrokenInstall, MissingOrDamagedTerrainStopsTheGameAtStartUpAndSavesNothing) {
  for (const Damage& d : kDamages) {
    SCOPED_TRACE(d.what);
    AssetsCopy a;
    d.apply(a, d.world);
    const apptest::Finished run = a.play("mundo1.lvls.lvl1", 300);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(a.shapeSet(d.world).string()), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(d.named), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("inkhole: cannot start"), std::string::npos) << run.err;
    EXPECT_TRUE(fs::is_empty(a.docs)) << "a save file was written";
  }
}

TEST(BrokenInstall, TheWholeCopyStartsAndPlayAloneWinsNothing) {
  AssetsCopy a;
  const apptest::Finished run = a.play("mundo1.lvls.lvl1", 300);
  EXPECT_EQ(run.status, 0) << run.err;
  const json records = json::parse(apptest::readText(a.docs / "M1.json"));
  EXPECT_EQ(records[0]["PN"], 0);
}

// Also where nothing ran the start-up's check (the level tools make their own runtime):
// the scene maker refuses the level whose terrain is not whole, and makes the others.
TEST(BrokenInstall, ALevelWithoutItsWholeTerrainIsNeverMade) {
  AssetsCopy a;
  json j = a.read(1);
  j.erase("lvl8");
  j["lvl9"][1]["radius"] = -4;
  a.write(1, j);
  fs::remove(a.shapeSet(3));
  engine::RuntimeConfig cfg;
  cfg.headless = true;
  cfg.render = false;
  cfg.audio = engine::Audio::Backend::Recording;
  cfg.assetsDir = a.assets.string();
  cfg.dataDir = a.docs.string();
  engine::Runtime rt(cfg);
  game::registerLevelScenes({});
  const struct {
    int world, level;
    bool made;
  } cases[] = {{1, 7, true}, {1, 8, false}, {1, 9, false}, {3, 1, false}, {2, 1, true}};
  for (const auto& c : cases) {
    const std::string name = game::levelSceneName(c.world, c.level);
    EXPECT_EQ(game::levelTerrainProblem(c.world, c.level, cfg.assetsDir).empty(), c.made) << name;
    EXPECT_EQ(rt.scenes().loadScene(name), c.made) << name;
  }
}

TEST(StartScene, AnUnknownSceneExits2NamingItAndTheScenesThatExist) {
  for (const char* scene : {"mundo1.lvls.lvl26", "mundo5.lvls.lvl1", "menuu", "mundo1.lvls.lvl0"}) {
    SCOPED_TRACE(scene);
    apptest::TempDir dir("start");
    const apptest::Finished run = apptest::runProgram(
        {INKHOLE_GAME_BINARY, "--headless", "--data-dir", (dir.path / "docs").string(), "--start", scene},
        dir.path);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("\"" + std::string(scene) + "\""), std::string::npos) << run.err;
    for (const char* known : {"menu", "mundos", "splash", "demo", "mundo1.lvls.lvl1 to mundo1.lvls.lvl25",
                              "mundo4.lvls.lvl1 to mundo4.lvls.lvl25"})
      EXPECT_NE(run.err.find(known), std::string::npos) << known << " in: " << run.err;
    EXPECT_FALSE(fs::exists(dir.path / "docs" / "M1.json")) << "a save file was written";
  }
  apptest::TempDir dir("start");
  const apptest::Finished known = apptest::runProgram(
      {INKHOLE_GAME_BINARY, "--headless", "--data-dir", dir.path.string(), "--start", "mundo4.lvls.lvl25",
       "--frames", "1"},
      dir.path);
  EXPECT_EQ(known.status, 0) << known.err;
}

}  // namespace
