// What the scene is built of: names, the level tables as the game dumps them, the layout
// on other screens, the scenes loaded in advance, level 25's way out, and the gadget hooks.
#include "LevelHarness.h"
#include "game/Navigation.h"
#include "game/levels/DumpLevels.h"
#include "game/play/Gadget.h"
#include "game/play/LevelScenes.h"

using namespace playtest;

// The names refused here are spellings that levelSceneName would not print for a real level: a
// leading zero, no number, text after the number, a minus sign, or a number too large for an int.
// The strict reading keeps one name per level, so names can serve as keys.
TEST(LevelNames, SceneNamesRoundTripAndOddNamesAreRefused) {
  EXPECT_EQ(game::levelSceneName(1, 3), "mundo1.lvls.lvl3");
  const struct {
    const char* name;
    bool ok;
    int world, level;
  } cases[] = {
      {"mundo1.lvls.lvl3", true, 1, 3},   {"mundo4.lvls.lvl25", true, 4, 25},
      {"mundo01.lvls.lvl3", false, 0, 0}, {"mundo1.lvls.lvl03", false, 0, 0},
      {"mundo1.lvls.lvl", false, 0, 0},   {"mundo1.lvls.lvl3x", false, 0, 0},
      {"mundo1", false, 0, 0},            {"mundo-1.lvls.lvl3", false, 0, 0},
      {"", false, 0, 0},                  {"mundo1.lvls.lvl99999999999", false, 0, 0},
  };
  for (auto& c : cases) {
    int w = 0, n = 0;
    // The numbers are compared only for accepted names; what a refused name leaves in w and n is
    // not part of the contract tested here.
    EXPECT_EQ(game::parseLevelSceneName(c.name, &w, &n), c.ok) << c.name;
    if (c.ok) {
      EXPECT_EQ(w, c.world);
      EXPECT_EQ(n, c.level);
    }
  }
  // Levels count from 1, so level 0 has no definition, and neither has a world outside the tables.
  // Both give null, which callers must check.
  EXPECT_EQ(game::findLevel(1, 0), nullptr);
  EXPECT_EQ(game::findLevel(9, 1), nullptr);
  for (int n = 1; n <= 8; ++n) {
    const game::LevelDefinition* d = game::findLevel(1, n);
    // This must be an ASSERT, since the next lines dereference d.
    ASSERT_NE(d, nullptr) << n;
    EXPECT_EQ(d->levelNumber, n);
    EXPECT_TRUE(d->trampolines.empty());
    EXPECT_FALSE(d->cannon || d->teleporter || d->levelTitleColour);
  }
}

TEST(DumpLevels, EveryDefinitionKeyedBySceneNameWithItsFieldNames) {
  const json all = game::allLevelsJson();
  ASSERT_TRUE(all.contains("mundo1.lvls.lvl1"));
  size_t count = 0;
  for (int w = 1; w <= 4; ++w) count += game::worldLevels(w).size();
  // Equal sizes show that no world is left out and that no two definitions share a scene name: a
  // repeated key would overwrite the earlier entry and make the object smaller than the count.
  EXPECT_EQ(all.size(), count);
  const json& l2 = all["mundo1.lvls.lvl2"];
  // The whole object is compared, so an extra key fails as well as a missing one. A level without
  // gadgets must therefore leave their fields out, not write them as empty or null.
  EXPECT_EQ(l2, (json{{"worldNumber", 1}, {"levelNumber", 2}, {"terrainX", 280}, {"terrainY", 555},
                      {"terrainWidth", 472}, {"terrainHeight", 568}, {"ballStartX", 125},
                      {"ballStartY", 190}, {"holeX", 540}, {"holeY", 880}, {"star1X", 570},
                      {"star1Y", 450}, {"star2X", 300}, {"star2Y", 660}, {"star3X", 300},
                      {"star3Y", 880}}));
  // Gadget fields appear with their own names once a level has them.
  game::LevelDefinition d;
  d.trampolines.push_back({100, 200, 15, 1.5f, 0, 120});
  d.cannon = game::CannonPlacement{};
  d.cannon->cannonFirstSweep = game::Sweep::Anticlockwise;
  const json j = game::levelDefinitionJson(d);
  // 1.5 has an exact binary form, so the float stored in the definition equals the double read
  // back.
  EXPECT_EQ(j["trampolines"][0]["bounce"], 1.5);
  // The cannon's fields stand at the top level of the object, not inside a "cannon" object, and
  // the sweep is written as a word.
  EXPECT_EQ(j["cannonFirstSweep"], "anticlockwise");
  EXPECT_FALSE(j.contains("teleporterInX"));
  EXPECT_NO_THROW(json::parse(game::dumpLevels()));
}

// The content is 640 by 960 units. A 640 by 1136 screen shows 176 units more in height, half of
// them above the content, so its top lies at -88. A 768 by 1024 screen is less tall in proportion,
// so its top stays at 0.
TEST(Layout, TallScreensMoveTheHudAndTheDrawAreaUp) {
  const struct {
    int w, h;
    float screenTop;
  } screens[] = {{640, 960, 0}, {640, 1136, -88}, {768, 1024, 0}};
  for (auto& sc : screens) {
    SCOPED_TRACE(sc.h);
    engine::RuntimeConfig cfg;
    cfg.headless = true;
    cfg.render = false;
    cfg.screenWidth = sc.w;
    cfg.screenHeight = sc.h;
    cfg.dataDir = (fs::temp_directory_path() / "inkhole-level-layout").string();
    // Each screen size gets its own runtime, which lives until the end of the loop's pass. The
    // scenes must be registered before buildScene can find them by name.
    engine::Runtime rt(cfg);
    game::registerScenes();
    game::startGame({});
    ASSERT_TRUE(rt.scenes().buildScene("mundo1.lvls.lvl2"));
    auto& s = *dynamic_cast<LevelScene*>(rt.scenes().find("mundo1.lvls.lvl2"));
    EXPECT_EQ(s.screenTop, sc.screenTop);
    EXPECT_EQ(s.playpause->y, sc.screenTop + 50);
    // The area is always 1000 units high and reaches 45 units past both sides of the 640-unit
    // content. Only its place follows the screen: on the tall one it runs from -88 + 100 = 12 to
    // 1012.
    const engine::Rect area = s.drawArea->contentBounds();
    EXPECT_EQ(area.top, sc.screenTop + 100);
    EXPECT_EQ(area.bottom, sc.screenTop + 1100);
    EXPECT_EQ(area.left, -45);
    EXPECT_EQ(area.right, 685);
    // Stacking order of topGrp.
    std::vector<std::string> names;
    for (auto& c : s.topGrp->children()) names.push_back(c->name);
    EXPECT_EQ(names, (std::vector<std::string>{"staroff1", "staroff2", "staroff3", "playpause",
                                               "undo", "menu", "obj1", "star1", "star2", "star3",
                                               "blackhole", "ball"}));
    std::vector<std::string> groups;
    for (auto& c : s.view().children()) groups.push_back(c->name);
    EXPECT_EQ(groups, (std::vector<std::string>{"bg", "drawArea", "lineGrp", "topGrp", "menuGrp",
                                                "winGrp"}));
    std::error_code ec;
    // The overload with an error code is used so that a folder that cannot be removed does not
    // throw and fail the test.
    fs::remove_all(cfg.dataDir, ec);
  }
}

TEST(ShowAndHide, SuccessorLoadedInAdvanceAndLevel25LeavesForTheCarousel) {
  {
    // The inner block ends this Level, and its runtime with it, before the next one is made.
    Level l;
    l.startAt(1, 8);
    EXPECT_EQ(l.scenes().state("mundo1.lvls.lvl9"), engine::SceneState::Loaded);
    EXPECT_NE(l.scenes().state("loadscene"), engine::SceneState::NotLoaded);
    EXPECT_EQ(l.rt().physics().gravity().y, 15);
  }
  if (!game::findLevel(1, 25)) GTEST_SKIP() << "World 1 level 25 is not defined yet";
  Level l;
  l.startAt(1, 25);
  auto& s = l.scene();
  // The black hole moved under the ball: the first step of the run is a capture.
  s.blackhole->x = s.ball->x;
  s.blackhole->y = s.ball->y + 20;
  l.pressPlay();
  ASSERT_TRUE(l.waitForState(PlayState::Captured, 60));
  // Next is tapped only once the panel has finished its entrance.
  l.waitForPanelEnd();
  l.tap(*s.winPanel->winNext);
  // Level 25 is the last of its world, so Next names the carousel scene as the target and keeps
  // the world number, then goes there through the loading scene.
  EXPECT_EQ(game::nextScene, "mundos");
  EXPECT_EQ(game::nextWorldOn, 1);
  EXPECT_TRUE(l.waitFor("loadscene"));
}

namespace {

// A gadget that records every hook the scene calls, and guards the left third of the screen
// against drawing as the cannon guards its box.
struct RecordingGadget : game::Gadget {
  Layer where;
  // Not owned. The log must outlive every scene that holds a gadget, so the test declares it
  // before its Levels.
  std::vector<std::string>* log;
  RecordingGadget(Layer l, std::vector<std::string>* out) : where(l), log(out) {}
  Layer layer() const override { return where; }
  void build(game::GadgetContext&, engine::Group& top) override {
    auto pad = engine::RectShape::make(&top, 500, 500, 40, 10);
    // The name tells the two pads apart when the test reads the order of topGrp's children.
    pad->name = where == Layer::BelowBall ? "below" : "above";
    log->push_back("build");
  }
  void show(game::GadgetContext&) override { log->push_back("show"); }
  void hide(game::GadgetContext&) override { log->push_back("hide"); }
  void onFrame(game::GadgetContext&) override {
    // Frames in a row are logged once, or they would flood the log. The number of "frame" entries
    // thus counts stretches between other hooks, not frames, and the test can only ask for at
    // least one.
    if (log->empty() || log->back() != "frame") log->push_back("frame");
  }
  void startRun(game::GadgetContext&) override { log->push_back("startRun"); }
  void stopRun(game::GadgetContext&) override { log->push_back("stopRun"); }
  void suspend(game::GadgetContext&) override { log->push_back("suspend"); }
  void onPlayTouch(game::GadgetContext&, const engine::TouchEvent&) override { log->push_back("play"); }
  void onDrawTouch(game::GadgetContext&, engine::TouchEvent& e) override {
    // The event comes by reference, so changing its phase here changes what the scene does with
    // the touch afterwards.
    if (e.x < 200) e.phase = engine::TouchPhase::Cancelled;
  }
};

}  // namespace

TEST(Gadgets, JoinTheSceneAtTheirPlacesAndHooks) {
  std::vector<std::string> log;
  const auto recording = [&log](const game::LevelDefinition&) {
    game::Gadgets g;
    // The upper gadget is listed first on purpose: the order found in topGrp must come from
    // layer(), not from the list.
    g.push_back(std::make_unique<RecordingGadget>(game::Gadget::Layer::AboveBall, &log));
    g.push_back(std::make_unique<RecordingGadget>(game::Gadget::Layer::BelowBall, &log));
    return g;
  };
  {
    Level l;
    // The factory has to be registered before startAt, so that the level's scene is built with the
    // gadgets.
    game::registerLevelScenes(recording);
    l.startAt(1, 2);
    auto& s = l.scene();
    std::vector<std::string> names;
    for (auto& c : s.topGrp->children()) names.push_back(c->name);
    // With fewer than three names, the unsigned index below would wrap around.
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(names[names.size() - 3], "below");
    EXPECT_EQ(names[names.size() - 2], "ball");
    EXPECT_EQ(names.back(), "above");
    l.drawStroke({{100, 500}, {150, 520}});  // guarded: turned into a cancel at once
    EXPECT_EQ(l.segmentCount(), 0u);
    l.drawStroke({{300, 500}, {350, 520}});
    EXPECT_EQ(l.segmentCount(), 1u);
    // Three presses start, stop and start a run. For two gadgets that makes four startRun and two
    // stopRun; leaving through the pause menu during the second run adds no stopRun.
    l.pressPlay();
    l.pressPlay();
    l.pressPlay();
    l.suspend();
    l.pressPause();
    l.tap(*s.pauseMenu->menulvlselect);
    l.waitFor("loadscene");
  }
  {
    Level l;
    game::registerLevelScenes(recording);
    game::startGame({});
    // This scene is built but never shown, so it adds two "build" entries and no "show": four and
    // two in all.
    ASSERT_TRUE(l.scenes().buildScene("mundo1.lvls.lvl2"));
    auto& s = *dynamic_cast<LevelScene*>(l.scenes().find("mundo1.lvls.lvl2"));
    EXPECT_EQ(s.blackhole->rotation, 3) << "World 1's create ends with one turn, gadgets or not";
  }
  // Counting waits until both Levels are gone, so hooks called while they close are in the log
  // too.
  auto count = [&](const std::string& what) { return std::count(log.begin(), log.end(), what); };
  EXPECT_EQ(count("build"), 4);
  EXPECT_EQ(count("show"), 2);
  EXPECT_GE(count("hide"), 2);
  EXPECT_EQ(count("startRun"), 4);
  EXPECT_EQ(count("stopRun"), 2);
  EXPECT_EQ(count("suspend"), 2);
  EXPECT_EQ(count("play"), 12) << "began and ended of three presses, for two gadgets";
  EXPECT_GE(count("frame"), 1);
}

// Every level of Worlds 2 to 4 opens from its grid's way in (the loading screen), places what
// its row says, loads its successor, runs and stops, also while its terrain shapes and
// picture may still be missing (then only warnings are logged).
TEST(ShowAndHide, EveryLevelOfWorlds2To4OpensRunsAndStops) {
  int stopped = 0;
  for (int w = 2; w <= 4; ++w)
    for (const game::LevelDefinition& d : game::worldLevels(w)) {
      const std::string name = game::levelSceneName(w, d.levelNumber);
      SCOPED_TRACE(name);
      Level l;
      l.startAt(1, 2);
      l.enterThroughLoading(w, d.levelNumber);
      // A fatal failure inside a helper only leaves the helper, so the test has to stop itself
      // before it uses a scene that may not be there.
      if (::testing::Test::HasFatalFailure()) return;
      auto& s = l.scene();
      EXPECT_EQ(l.scenes().currentName(), name);
      EXPECT_EQ(s.ball->x, d.ballStartX);
      EXPECT_EQ(s.ball->y, d.ballStartY);
      EXPECT_EQ(s.blackhole->x, d.holeX);
      EXPECT_EQ(s.blackhole->y, d.holeY);
      EXPECT_NEAR(s.star[2]->x, d.star3X, 0.01);
      EXPECT_NEAR(s.star[2]->y, d.star3Y, 0.01);
      // Level 25 has no successor to load.
      if (d.levelNumber < 25) {
        EXPECT_EQ(l.scenes().state(game::levelSceneName(w, d.levelNumber + 1)),
                  engine::SceneState::Loaded);
      }
      if (l.state() != PlayState::Drawing) continue;  // a tutorial level
      l.pressPlay();
      l.waitFrames(10);
      // A run may end by itself within the ten frames; only one still rolling can be stopped by a
      // second press.
      if (l.state() == PlayState::Rolling) {
        l.pressPlay();
        EXPECT_EQ(l.state(), PlayState::Drawing);
        EXPECT_EQ(s.ball->x, d.ballStartX);
        EXPECT_EQ(s.ball->y, d.ballStartY);
        ++stopped;
      }
    }
  // Without this total the test would pass even if every level were skipped by the two state
  // checks above.
  EXPECT_GE(stopped, 72) << "all but the tutorial levels ran and stopped";
}
