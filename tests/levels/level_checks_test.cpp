// What every level must do for a person who plays it, checked on every level: no capture (nor
// all three stars) without a stroke, by Play alone or by firing the cannon at any moment;
// every stored shot timeable (a window of consecutive winning fire frames with the stored one
// inside); no stored stroke through the ball's starting disc; every gadget of the level used
// on the stored route; the ball on the screen all the way.
//
// A level that does not pass a check yet is listed in its world's not_yet/mundoN.txt; the
// check is then not held against it, but a listed level that passes fails, so that its line
// is removed and the lists only shrink.
//
// Firing alone: the first shot at every frame of a whole swing, the second (when the ball is
// loaded again) at every few frames; INKHOLE_LEVEL_CHECKS_FULL=1 tries the second at every
// frame too (much slower; the solver's checks command prints the same search).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "ForkedRuns.h"
#include "LevelChecks.h"
#include "game/gadgets/Trampoline.h"
#include "play/LevelHarness.h"

namespace {

using playtest::LevelId;

const std::set<std::string>& checkNames() {
  static const std::set<std::string> names = {"no-stroke-capture", "no-stroke-stars", "shot-window",
                                              "strokes-clear",     "strokes-touchable", "gadgets-used",
                                              "on-screen"};
  return names;
}

std::string notYetPath(int world) {
  return std::string(INKHOLE_TEST_DIR) + "/not_yet/mundo" + std::to_string(world) + ".txt";
}

struct NotYetLine {
  int level = 0;
  std::string check;
  int line = 0;
};

/// The lines of a world's list ("lvlK check", "#" starts a comment); a line that cannot be
/// read comes back with level 0.
std::vector<NotYetLine> readNotYet(int world) {
  std::vector<NotYetLine> out;
  std::ifstream in(notYetPath(world));
  int n = 0;
  for (std::string text; std::getline(in, text);) {
    ++n;
    text = text.substr(0, text.find('#'));
    std::istringstream words(text);
    std::string lvl, check, extra;
    if (!(words >> lvl)) continue;
    NotYetLine l;
    l.line = n;
    if (words >> check && !(words >> extra) && lvl.rfind("lvl", 0) == 0 && lvl.size() > 3 &&
        lvl.find_first_not_of("0123456789", 3) == std::string::npos) {
      l.level = std::stoi(lvl.substr(3));
      l.check = check;
    }
    out.push_back(l);
  }
  return out;
}

bool listed(int world, int level, const std::string& check) {
  for (const NotYetLine& l : readNotYet(world))
    if (l.level == level && l.check == check) return true;
  return false;
}

/// Holds a check against a level, or (for a listed level) insists it still fails.
void expectCheck(const LevelId& id, const std::string& check, bool passes, const std::string& what) {
  if (listed(id.world, id.level, check)) {
    EXPECT_FALSE(passes) << "mundo" << id.world << " lvl" << id.level << " now passes '" << check
                         << "': remove its line from " << notYetPath(id.world);
  } else {
    EXPECT_TRUE(passes) << "mundo" << id.world << " lvl" << id.level << " fails '" << check << "': " << what;
  }
}

TEST(NotYetLists, NameLevelsAndChecksThatExistOnce) {
  for (int world = 1; world <= 4; ++world) {
    std::set<std::pair<int, std::string>> seen;
    for (const NotYetLine& l : readNotYet(world)) {
      const std::string where = notYetPath(world) + ":" + std::to_string(l.line);
      ASSERT_GT(l.level, 0) << where << " is not 'lvlK check'";
      EXPECT_NE(game::findLevel(world, l.level), nullptr) << where << " names a level the game does not have";
      EXPECT_TRUE(checkNames().count(l.check)) << where << " names no check: " << l.check;
      EXPECT_TRUE(seen.insert({l.level, l.check}).second) << where << " repeats a line";
    }
  }
}

/// The level entered once in a headless game; each run in a copy of that state.
struct Entered {
  explicit Entered(const LevelId& id)
      : shell(/*render=*/false, /*manualClock=*/false), runner(shell.rt(), id.world, id.level), runs(runner) {
    shown = runner.enter();
  }
  levelrun::Play play() {
    return [this](const levelrun::Solution& s, const levelrun::RunOptions& o) {
      levelrun::RunOptions bounded = o;
      bounded.maxFrames = 25 * 30;
      return runs.run(s, bounded);
    };
  }
  playtest::Level shell;
  levelrun::LevelRunner runner;
  levelrun::ForkedRuns runs;
  bool shown = false;
};

std::string tapsText(const std::vector<levelrun::Tap>& taps) {
  std::string t;
  for (const levelrun::Tap& tap : taps) t += (t.empty() ? "" : ", ") + std::to_string(tap.frame);
  return t.empty() ? "Play alone" : "fires at frames " + t;
}

class WithoutAStroke : public ::testing::TestWithParam<LevelId> {};

TEST_P(WithoutAStroke, NeitherPlayAloneNorFiringCapturesOrTakesEveryStar) {
  const LevelId id = GetParam();
  Entered e(id);
  ASSERT_TRUE(e.shown) << e.runner.sceneName() << " never showed";
  const char* full = std::getenv("INKHOLE_LEVEL_CHECKS_FULL");
  const int secondStep = full && std::string(full) == "1" ? 1 : 6;
  const levelrun::NoStrokeReport r =
      levelrun::searchWithoutStroke(e.play(), *game::findLevel(id.world, id.level), secondStep, false);
  expectCheck(id, "no-stroke-capture", !r.capturedAny(),
              std::to_string(r.captures) + " of " + std::to_string(r.runs) + " runs capture, e.g. " +
                  tapsText(r.best.taps) + " with " + std::to_string(r.best.stars) + " stars");
  expectCheck(id, "no-stroke-stars", r.threeStars == 0,
              std::to_string(r.threeStars) + " of " + std::to_string(r.runs) + " runs take all three stars");
}

INSTANTIATE_TEST_SUITE_P(Levels, WithoutAStroke, ::testing::ValuesIn(playtest::levelsWithTerrain()),
                         playtest::levelIdName);

std::vector<LevelId> levelsWithStoredShots() {
  std::vector<LevelId> out;
  for (const LevelId& id : playtest::levelsWithSolutions())
    if (!levelrun::readSolution(playtest::solutionPath(id.world, id.level)).taps.empty()) out.push_back(id);
  return out;
}

class StoredShots : public ::testing::TestWithParam<LevelId> {};

TEST_P(StoredShots, EachWinsOverAWindowAPersonCanHitWithTheStoredFrameInside) {
  const LevelId id = GetParam();
  const levelrun::Solution stored = levelrun::readSolution(playtest::solutionPath(id.world, id.level));
  Entered e(id);
  ASSERT_TRUE(e.shown) << e.runner.sceneName() << " never showed";
  // A reach of the window's least width each way tells whether it is wide enough and whether
  // the stored frame is inside.
  const std::vector<levelrun::ShotWindow> windows =
      levelrun::shotWindows(e.play(), stored, levelrun::kShotWindowFrames);
  bool all = true;
  std::string what;
  for (size_t k = 0; k < windows.size(); ++k) {
    const levelrun::ShotWindow& w = windows[k];
    all = all && w.timeable();
    what += "shot " + std::to_string(k + 1) + " at frame " + std::to_string(w.stored) +
            (w.storedWins ? " wins over frames " + std::to_string(w.first) + ".." + std::to_string(w.last)
                          : std::string(" does not win")) +
            "; ";
  }
  expectCheck(id, "shot-window", all, what + "each needs " + std::to_string(levelrun::kShotWindowFrames) +
                                          " frames with the stored one not on the edge");
}

INSTANTIATE_TEST_SUITE_P(Levels, StoredShots, ::testing::ValuesIn(levelsWithStoredShots()), playtest::levelIdName);

class StoredRoute : public ::testing::TestWithParam<LevelId> {};

TEST_P(StoredRoute, StrokesClearOfTheBallEveryGadgetUsedAndTheBallOnScreen) {
  const LevelId id = GetParam();
  const game::LevelDefinition& def = *game::findLevel(id.world, id.level);
  const levelrun::Solution stored = levelrun::readSolution(playtest::solutionPath(id.world, id.level));
  const float clearance = levelrun::strokeClearance(stored, {def.ballStartX, def.ballStartY});
  expectCheck(id, "strokes-clear", levelrun::strokesClearOfBall(clearance),
              "a stroke's line runs " + std::to_string(clearance) + " units from the ball's start, inside its radius");
  const int untouchable = levelrun::strokePointsOffScreen(stored);
  expectCheck(id, "strokes-touchable", untouchable == 0,
              std::to_string(untouchable) + " stroke points lie off the screen's pixels, where no finger can touch");

  Entered e(id);
  ASSERT_TRUE(e.shown) << e.runner.sceneName() << " never showed";
  levelrun::RunOptions o;
  o.recordPath = true;
  const levelrun::RunResult route = e.play()(stored, o);
  ASSERT_TRUE(route.wins()) << "the stored solution does not win";
  std::string unused;
  for (const std::string& u : levelrun::gadgetUse(def, route).unused()) unused += " " + u;
  expectCheck(id, "gadgets-used", unused.empty(), "the route never uses" + unused);
  engine::Vec2 at;
  const int off = levelrun::firstFrameOffScreen(route, &at);
  expectCheck(id, "on-screen", off < 0,
              "the ball leaves the screen in frame " + std::to_string(off) + " at (" + std::to_string(at.x) + ", " +
                  std::to_string(at.y) + ")");
}

INSTANTIATE_TEST_SUITE_P(Levels, StoredRoute, ::testing::ValuesIn(playtest::levelsWithSolutions()),
                         playtest::levelIdName);

// The rules themselves, on cases drawn by hand.
TEST(StrokeClearance, MeasuresTheNearestPointOfEveryStrokesLine) {
  struct Case {
    const char* what;
    levelrun::Solution s;
    float expected;
  };
  const engine::Vec2 ball{100, 100};
  const std::vector<Case> cases = {
      {"a line just under the ball", {{{{0, 135}, {200, 135}}}, {}}, 35},
      {"a line through the ball", {{{{0, 110}, {200, 110}}}, {}}, 10},
      {"the nearest is a corner", {{{{140, 100}, {240, 100}}}, {}}, 40},
      {"the second stroke is nearer", {{{{0, 300}, {200, 300}}, {{100, 150}, {100, 200}, {300, 200}}}, {}}, 50},
      {"one point", {{{{100, 120}}}, {}}, 20},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(levelrun::strokeClearance(c.s, ball), c.expected, 0.01f) << c.what;
  }
  EXPECT_TRUE(levelrun::strokesClearOfBall(35));
  EXPECT_FALSE(levelrun::strokesClearOfBall(33));
}

TEST(StrokePointsOffScreen, CountsPointsNoFingerCanTouch) {
  struct Case {
    const char* what;
    levelrun::Solution s;
    int expected;
  };
  const std::vector<Case> cases = {
      {"the screen's first and nearly last pixels", {{{{0, 0}, {639.5f, 959.5f}}}, {}}, 0},
      {"on the right edge itself", {{{{640, 690}, {600, 745}}}, {}}, 1},
      {"on the bottom edge and left of the screen", {{{{100, 960}}, {{-1, 500}, {20, 500}}}, {}}, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(levelrun::strokePointsOffScreen(c.s), c.expected) << c.what;
}

TEST(ShotWindowRule, NeedsSixFramesWithTheStoredOneInside) {
  struct Case {
    int stored, first, last;
    bool wins, timeable;
  };
  for (const Case& c : std::vector<Case>{{10, 7, 13, true, true},
                                          {10, 8, 13, true, true},
                                          {10, 8, 12, true, false},   // five frames
                                          {10, 10, 16, true, false},  // a frame early loses
                                          {10, 4, 10, true, false},   // a frame late loses
                                          {10, 10, 10, false, false}}) {
    levelrun::ShotWindow w;
    w.stored = c.stored;
    w.first = c.first;
    w.last = c.last;
    w.storedWins = c.wins;
    EXPECT_EQ(w.timeable(), c.timeable) << c.first << ".." << c.last << " about " << c.stored;
  }
}

TEST(RouteChecks, NameTheUnusedGadgetsAndTheFrameOffScreen) {
  game::LevelDefinition def;
  def.trampolines.resize(3);
  def.cannon = game::CannonPlacement{};
  levelrun::RunResult route;
  route.marks = {{5, "trampoline", {}, game::trampolineName(0)},
                 {9, "trampoline", {}, game::trampolineName(2)},
                 {20, "cannonLoaded", {}, ""}};
  EXPECT_EQ(levelrun::gadgetUse(def, route).unused(), (std::vector<std::string>{"pad 2", "the cannon"}));
  route.marks.push_back({30, "cannonFire", {}, ""});
  route.marks.push_back({40, "trampoline", {}, game::trampolineName(1)});
  EXPECT_TRUE(levelrun::gadgetUse(def, route).unused().empty());

  route.path = {{320, 500}, {320, 10}, {320, -1}, {320, 40}};
  engine::Vec2 at;
  EXPECT_EQ(levelrun::firstFrameOffScreen(route, &at), 2);
  EXPECT_EQ(at.y, -1);
  route.path = {{1, 1}, {639, 959}};
  EXPECT_EQ(levelrun::firstFrameOffScreen(route), -1);
}

}  // namespace
