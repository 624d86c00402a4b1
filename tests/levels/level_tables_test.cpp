// The level tables of Worlds 2 to 4, as read from their data files, against a second,
// separately made copy of the same rows (level_tables.json), field by field as --dump-levels
// shows them; then what holds across each world's rows, and the swings that the sweep rule
// makes of every cannon row.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/levels/DumpLevels.h"
#include "game/levels/LevelDefinition.h"

using nlohmann::json;

namespace {

// If the file can't be opened the text is empty and the parse throws, so a missing second copy
// fails the test that asked for it.
json loadTables() {
  std::ifstream in(std::string(INKHOLE_TEST_DIR) + "/level_tables.json");
  std::stringstream text;
  text << in.rdbuf();
  return json::parse(text.str());
}

// Equal up to float rounding for numbers, exactly otherwise; reports every difference.
void expectSame(const json& got, const json& want, const std::string& where) {
  // The wanted value's type chooses the comparison. The tolerance is needed because a float such
  // as 0.8f becomes 0.800000012 as a double, while the table's 0.8 is read as a double directly.
  // It also makes 2 and 2.0 equal.
  if (want.is_number()) {
    // A failed ASSERT leaves only this call, so the callers go on with the other fields and
    // elements and later differences are still reported.
    ASSERT_TRUE(got.is_number()) << where << ": " << got.dump();
    EXPECT_NEAR(got.get<double>(), want.get<double>(), 1e-4) << where;
  } else if (want.is_object()) {
    ASSERT_TRUE(got.is_object()) << where;
    std::set<std::string> gotKeys, wantKeys;
    for (auto it = got.begin(); it != got.end(); ++it) gotKeys.insert(it.key());
    for (auto it = want.begin(); it != want.end(); ++it) wantKeys.insert(it.key());
    // Comparing the key sets reports missing and extra fields alike. The loop after it visits only
    // keys that both sides have, since [] on a const json object must not be given a key that
    // isn't there.
    EXPECT_EQ(gotKeys, wantKeys) << where;
    for (auto it = want.begin(); it != want.end(); ++it)
      if (got.contains(it.key())) expectSame(got[it.key()], it.value(), where + "." + it.key());
  } else if (want.is_array()) {
    ASSERT_TRUE(got.is_array()) << where;
    // The lengths must agree before the loop indexes both lists.
    ASSERT_EQ(got.size(), want.size()) << where;
    for (size_t i = 0; i < want.size(); ++i)
      expectSame(got[i], want[i], where + "[" + std::to_string(i) + "]");
  } else {
    EXPECT_EQ(got, want) << where;
  }
}

struct Swing {
  int firstBoundFrame;  ///< the frame on which the first bound is reached
  int fullSwing;        ///< frames from a still frame at a bound to the next one there
  // The extreme angles the sweep really reached. They can lie past a bound by less than one step,
  // since a turn is not cut short: with a step of 3 from 0 towards 10, the cannon still turns at 9
  // and stops at 12.
  float lowest, highest;
};

// The cannon's sweep, frame by frame from its start rotation: turn a step while strictly
// short of the bound ahead, else turn back and stay still that frame.
Swing sweep(const game::CannonPlacement& c) {
  float r = c.cannonStartRotation;
  // 0 while turning the way the cannon first sweeps, 1 while turning back. Each still frame flips
  // it.
  int phase = 0;
  std::vector<int> still;
  float lo = r, hi = r;
  const bool clockwiseFirst = c.cannonFirstSweep == game::Sweep::Clockwise;
  // Three still frames are enough: the first is at the first bound, the second at the other one,
  // and the third back at the first. The frame limit ends the loop for a cannon that never gets
  // there, as with a step of 0.
  for (int frame = 1; frame < 1000 && still.size() < 3; ++frame) {
    // Clockwise means a growing angle. The angle grows in phase 0 if the first sweep is clockwise,
    // and in phase 1 if it is not.
    const bool rising = (phase == 0) == clockwiseFirst;
    if (rising && r < c.cannonMaxAngle) {
      r += c.cannonSweepStep;
    } else if (!rising && r > c.cannonMinAngle) {
      r -= c.cannonSweepStep;
    } else {
      phase ^= 1;
      still.push_back(frame);
    }
    lo = std::min(lo, r);
    hi = std::max(hi, r);
  }
  // A sweep that didn't finish gives all zeros, which matches none of the expected swings.
  if (still.size() < 3) return {};
  // Take bounds -10 and 80, a step of 2 and a start at 0, clockwise first. 40 turns reach 80 and
  // frame 41 is still; 45 turns down make frame 87 still, and 45 up make frame 133 still. The
  // first bound is reached on frame 41 - 1 = 40, and the full swing is 133 - 41 = 92 frames.
  return {still[0] - 1, still[2] - still[0], lo, hi};
}

// Gives the numbers of the levels that pass the test, so one comparison finds both a level that
// lacks something and a level that has it unexpectedly, and a failure prints both sets. `has` is a
// plain function pointer, so the lambdas passed in can't capture anything.
std::set<int> levelsWhere(int world, bool (*has)(const game::LevelDefinition&)) {
  std::set<int> out;
  for (const game::LevelDefinition& d : game::worldLevels(world))
    if (has(d)) out.insert(d.levelNumber);
  return out;
}

}  // namespace

TEST(LevelTables, EveryFieldOfEveryRowOfWorlds2To4MatchesTheSecondCopy) {
  const json want = loadTables();
  // 75 is 3 worlds of 25 levels. As each of those levels is also looked up by name below, the
  // second copy can have no row left over.
  ASSERT_EQ(want.size(), 75u);
  const json dumped = json::parse(game::dumpLevels());
  for (int w = 2; w <= 4; ++w) {
    const auto& levels = game::worldLevels(w);
    ASSERT_EQ(levels.size(), 25u) << "world " << w;
    for (size_t i = 0; i < levels.size(); ++i) {
      const game::LevelDefinition& d = levels[i];
      EXPECT_EQ(d.worldNumber, w);
      EXPECT_EQ(d.levelNumber, static_cast<int>(i) + 1) << "levels in play order";
      // The same address is wanted, not just an equal level: findLevel must point into the list
      // that worldLevels gives.
      EXPECT_EQ(game::findLevel(w, d.levelNumber), &d);
      const std::string name = game::levelSceneName(w, d.levelNumber);
      ASSERT_TRUE(want.contains(name)) << name;
      ASSERT_TRUE(dumped.contains(name)) << name;
      expectSame(dumped[name], want[name], name);
    }
  }
  // One past the last level, level 0 and a world after the last one all give null.
  EXPECT_EQ(game::findLevel(2, 26), nullptr);
  EXPECT_EQ(game::findLevel(4, 0), nullptr);
  EXPECT_EQ(game::findLevel(5, 1), nullptr);
}

TEST(LevelTables, TheComparisonItselfCatchesOneSlippedField) {
  // A row with one value off, a pad missing or a cannon too many must not pass.
  const json want = loadTables();
  // This level suits the edits below: it has a cannon, which two of them write to without
  // checking, its fire click is off, and it has no teleporter. Each edit therefore makes a real
  // difference.
  const game::LevelDefinition* d = game::findLevel(3, 18);
  ASSERT_NE(d, nullptr);
  const struct {
    const char* what;
    void (*slip)(game::LevelDefinition&);
  } slips[] = {
      {"step", [](game::LevelDefinition& x) { x.cannon->cannonSweepStep = 2; }},
      {"star", [](game::LevelDefinition& x) { x.star2Y += 5; }},
      {"extra pad", [](game::LevelDefinition& x) { x.trampolines.push_back({}); }},
      {"fire click", [](game::LevelDefinition& x) { x.cannon->cannonFireClick = true; }},
      {"teleporter", [](game::LevelDefinition& x) { x.teleporter = game::TeleporterPlacement{}; }},
  };
  for (const auto& s : slips) {
    game::LevelDefinition copy = *d;
    s.slip(copy);
    ::testing::TestPartResultArray failures;
    {
      ::testing::ScopedFakeTestPartResultReporter reporter(
          ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
      // While the reporter lives, failures go into the array and don't count against this test.
      // The inner block ends its life before the EXPECT_GT, whose own failure must be reported as
      // usual.
      expectSame(game::levelDefinitionJson(copy), want["mundo3.lvls.lvl18"], "slip");
    }
    EXPECT_GT(failures.size(), 0) << s.what;
  }
}

TEST(LevelTables, World2EveryLevelHasOneToThreePadsAndNoOtherGadget) {
  std::set<int> two, three;
  for (const game::LevelDefinition& d : game::worldLevels(2)) {
    SCOPED_TRACE(d.levelNumber);
    EXPECT_GE(d.trampolines.size(), 1u);
    EXPECT_LE(d.trampolines.size(), 3u);
    if (d.trampolines.size() == 2) two.insert(d.levelNumber);
    if (d.trampolines.size() == 3) three.insert(d.levelNumber);
    EXPECT_FALSE(d.cannon || d.teleporter || d.levelTitleColour);
    for (const game::TrampolinePlacement& t : d.trampolines) {
      EXPECT_EQ(t.friction, 0.5f);
      EXPECT_GT(t.bounce, 1);
      EXPECT_LE(t.bounce, 4);
      // Level 16's three pads have their centres 130 apart, so at a width of 109 there are 21
      // units between neighbours; at 129 there would be 1.
      EXPECT_EQ(t.width, d.levelNumber == 16 ? 109 : 129);
    }
  }
  // With one to three pads in each level, the 18 levels in neither set have exactly one.
  EXPECT_EQ(two, (std::set<int>{7, 9, 10, 17, 25}));
  EXPECT_EQ(three, (std::set<int>{16, 23}));
  // Level 16: one row at y 920, centres 130 apart, made right, left, middle.
  const auto& pads16 = game::findLevel(2, 16)->trampolines;
  EXPECT_EQ(pads16[0].x, 560);
  EXPECT_EQ(pads16[1].x, 300);
  EXPECT_EQ(pads16[2].x, 430);
  for (const auto& t : pads16) EXPECT_EQ(t.y, 920);
}

TEST(LevelTables, World3EveryLevelHasACannonAndAtMostOnePad) {
  for (const game::LevelDefinition& d : game::worldLevels(3)) {
    SCOPED_TRACE(d.levelNumber);
    // Must stop the test on failure: the distance below and the fire click check after the loop
    // read the cannon without testing for it.
    ASSERT_TRUE(d.cannon.has_value());
    EXPECT_LE(d.trampolines.size(), 1u);
    EXPECT_FALSE(d.teleporter.has_value());
    // The closest cannon and hole (levels 9 and 23) are about 165 units apart.
    EXPECT_GE(std::hypot(d.cannon->cannonX - d.holeX, d.cannon->cannonY - d.holeY), 165.0);
  }
  EXPECT_EQ(levelsWhere(3, [](const game::LevelDefinition& d) { return !d.trampolines.empty(); }),
            (std::set<int>{1, 2, 3, 7, 8, 9, 11, 19, 21, 25}));
  EXPECT_EQ(levelsWhere(3, [](const game::LevelDefinition& d) { return d.cannon->cannonFireClick; }),
            (std::set<int>{6, 9, 20, 23, 24}));
  EXPECT_EQ(levelsWhere(3, [](const game::LevelDefinition& d) { return d.levelTitleColour.has_value(); }),
            (std::set<int>{5}));
  const game::Rgb c = *game::findLevel(3, 5)->levelTitleColour;
  EXPECT_EQ(std::vector<int>({c.r, c.g, c.b}), std::vector<int>({26, 41, 65}));
}

TEST(LevelTables, World4EveryLevelHasOnePairACannonInSomeAPadInAFew) {
  for (const game::LevelDefinition& d : game::worldLevels(4)) {
    SCOPED_TRACE(d.levelNumber);
    EXPECT_TRUE(d.teleporter.has_value());
    EXPECT_LE(d.trampolines.size(), 1u);
    EXPECT_FALSE(d.levelTitleColour.has_value());
  }
  EXPECT_EQ(levelsWhere(4, [](const game::LevelDefinition& d) { return d.cannon.has_value(); }),
            (std::set<int>{1, 2, 3, 4, 5, 8, 10, 12, 14, 17}));
  EXPECT_EQ(levelsWhere(4, [](const game::LevelDefinition& d) { return !d.trampolines.empty(); }),
            (std::set<int>{2, 5, 11}));
  // Only some levels of World 4 have a cannon, so its presence is tested before the field is read,
  // unlike in World 3.
  EXPECT_EQ(levelsWhere(4, [](const game::LevelDefinition& d) { return d.cannon && d.cannon->cannonFireClick; }),
            (std::set<int>{4}));
  // Levels 9 and 15: entry and exit on one vertical line.
  for (int n : {9, 15})
    EXPECT_EQ(game::findLevel(4, n)->teleporter->teleporterInX,
              game::findLevel(4, n)->teleporter->teleporterOutX);
}

TEST(LevelTables, EveryPlacementLiesOnScreenAndEveryCannonIsWellFormed) {
  // Counted over all three worlds, so the totals after the loop show that one single pad departs
  // from the usual values.
  int padsBelowOne = 0, padsOddFriction = 0;
  for (int w = 2; w <= 4; ++w)
    for (const game::LevelDefinition& d : game::worldLevels(w)) {
      SCOPED_TRACE(game::levelSceneName(w, d.levelNumber));
      // The screen is 640 by 960 content units with its edges included. Only the centre of an
      // object is tested, so its picture may reach past the edge.
      auto onScreen = [](float x, float y) { return x >= 0 && x <= 640 && y >= 0 && y <= 960; };
      EXPECT_TRUE(onScreen(d.terrainX, d.terrainY));
      EXPECT_TRUE(onScreen(d.ballStartX, d.ballStartY));
      EXPECT_TRUE(onScreen(d.holeX, d.holeY));
      EXPECT_TRUE(onScreen(d.star1X, d.star1Y) && onScreen(d.star2X, d.star2Y) &&
                  onScreen(d.star3X, d.star3Y));
      EXPECT_LE(d.terrainWidth, 640);
      EXPECT_LE(d.terrainHeight, 960);
      for (const auto& t : d.trampolines) {
        EXPECT_TRUE(onScreen(t.x, t.y));
        // The comparison adds 1 when true and 0 when false.
        padsBelowOne += t.bounce < 1;
        padsOddFriction += t.friction != 0.5f;
      }
      if (d.cannon) {
        const game::CannonPlacement& c = *d.cannon;
        EXPECT_TRUE(onScreen(c.cannonX, c.cannonY));
        EXPECT_LT(c.cannonMinAngle, c.cannonMaxAngle);
        // The start may lie on a bound but not outside the two, and a step above 0 is what makes
        // the sweep reach the bounds at all.
        EXPECT_GE(c.cannonStartRotation, c.cannonMinAngle);
        EXPECT_LE(c.cannonStartRotation, c.cannonMaxAngle);
        EXPECT_GE(c.cannonSpeed, 1000);
        EXPECT_LE(c.cannonSpeed, 1500);
        EXPECT_GT(c.cannonSweepStep, 0);
      }
      if (d.teleporter) {
        EXPECT_TRUE(onScreen(d.teleporter->teleporterInX, d.teleporter->teleporterInY));
        EXPECT_TRUE(onScreen(d.teleporter->teleporterOutX, d.teleporter->teleporterOutY));
      }
    }
  // World 3 level 7's pad alone: bounce 0.8 and friction 1.5.
  EXPECT_EQ(padsBelowOne, 1);
  EXPECT_EQ(padsOddFriction, 1);
  // The f is needed: the double 0.8 is not equal to the float nearest to it, and EXPECT_EQ allows
  // no rounding.
  EXPECT_EQ(game::findLevel(3, 7)->trampolines[0].bounce, 0.8f);
}

TEST(LevelTables, EveryCannonSwingsAsItsLevelSays) {
  // world, level, frame the first bound is reached, full swing in frames, lowest, highest
  const struct {
    int world, level;
    // The numbers can be checked by hand. World 4's level 12 goes from -120 to 2, a range of 122;
    // at 2 a frame that is 61 turns and one still frame each way, so 2 * 62 = 124. World 3's level
    // 18 covers 61.5 in 41 turns of 1.5, so 2 * 42 = 84.
    Swing swing;
  } cases[] = {
      {3, 1, {40, 92, -10, 80}},    {3, 2, {50, 112, -10, 100}},  {3, 3, {25, 82, -50, 30}},
      {3, 4, {50, 112, -10, 100}},  {3, 5, {50, 112, -10, 100}},  {3, 6, {5, 72, -10, 60}},
      {3, 7, {25, 92, -40, 50}},    {3, 8, {50, 112, -10, 100}},  {3, 9, {35, 82, -10, 70}},
      {3, 10, {50, 102, -100, 0}},  {3, 11, {35, 82, -70, 10}},   {3, 12, {50, 112, -10, 100}},
      {3, 13, {50, 112, -10, 100}}, {3, 14, {5, 92, -80, 10}},    {3, 15, {5, 72, -60, 10}},
      {3, 16, {35, 82, -10, 70}},   {3, 17, {40, 92, -80, 10}},   {3, 18, {7, 84, -51, 10.5f}},
      {3, 19, {40, 92, -80, 10}},   {3, 20, {40, 92, -10, 80}},   {3, 21, {45, 102, -10, 90}},
      {3, 22, {35, 92, -10, 80}},   {3, 23, {50, 112, -10, 100}}, {3, 24, {20, 62, -40, 20}},
      {3, 25, {30, 72, -10, 60}},   {4, 1, {15, 72, -40, 30}},    {4, 2, {15, 72, -40, 30}},
      {4, 3, {15, 72, -40, 30}},    {4, 4, {5, 72, -60, 10}},     {4, 5, {15, 72, -40, 30}},
      {4, 8, {40, 92, -10, 80}},    {4, 10, {25, 72, -20, 50}},   {4, 12, {1, 124, -120, 2}},
      {4, 14, {35, 112, -40, 70}},  {4, 17, {35, 82, -10, 70}},
  };
  size_t cannons = 0;
  for (int w = 3; w <= 4; ++w)
    for (const auto& d : game::worldLevels(w)) cannons += d.cannon.has_value();
  // A cannon added to the data without a row in this table fails here, so no new cannon goes
  // unchecked.
  EXPECT_EQ(cannons, std::size(cases)) << "every cannon row has its swing here";
  for (const auto& c : cases) {
    SCOPED_TRACE(game::levelSceneName(c.world, c.level));
    const game::LevelDefinition* d = game::findLevel(c.world, c.level);
    ASSERT_TRUE(d && d->cannon);
    const Swing s = sweep(*d->cannon);
    EXPECT_EQ(s.firstBoundFrame, c.swing.firstBoundFrame);
    EXPECT_EQ(s.fullSwing, c.swing.fullSwing);
    // The angles are sums of many float steps, so they are compared with a few units of rounding
    // allowed, while the frame counts must match exactly.
    EXPECT_FLOAT_EQ(s.lowest, c.swing.lowest);
    EXPECT_FLOAT_EQ(s.highest, c.swing.highest);
  }
}
