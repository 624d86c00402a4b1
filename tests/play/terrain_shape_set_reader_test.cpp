// Terrain shape sets: scaling, look-up, World 1's data and bad files.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/play/TerrainShapeSet.h"

using game::TerrainShapeSet;

namespace {

// The path starts at the source folder, so the test does not depend on the working directory. A
// file that cannot be opened gives an empty text, which then fails the fixture counts in the World
// 1 test.
std::string world1Text() {
  std::ifstream in(std::string(INKHOLE_SOURCE_DIR) + "/data/terrain/mundo1.json");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Fixture "one" is a square of 20 by 20 about the origin, listed clockwise on the screen, where y
// grows downwards. Fixture "two" gives only an id and a radius, which must load without a problem.
const char* kSmall = R"({"a": [
  {"pe_fixture_id": "one", "density": 1000, "friction": 0.3, "bounce": 0,
   "filter": {"categoryBits": 1, "maskBits": 65535, "groupIndex": 0},
   "shape": [-10, -10, 10, -10, 10, 10, -10, 10]},
  {"pe_fixture_id": "two", "radius": 7}]})";

}  // namespace

TEST(TerrainShapes, PhysicsDataScalesCoordinatesAndRadiiAndNeverTwice) {
  std::vector<std::string> problems;
  const TerrainShapeSet stored = TerrainShapeSet::fromJson(kSmall, &problems);
  ASSERT_TRUE(problems.empty());
  const auto none = stored.physicsData();
  const auto one = stored.physicsData(1);
  const auto two = stored.physicsData(2);
  // The second call with 2 must again give 20, not 40: physicsData scales a copy and leaves the
  // stored set as it was.
  const auto twoAgain = stored.physicsData(2);
  EXPECT_EQ(none.get("a")[0].shape[1].x, 10);
  EXPECT_EQ(one.get("a")[0].shape[1].x, 10);
  EXPECT_EQ(two.get("a")[0].shape[1].x, 20);
  EXPECT_EQ(two.get("a")[0].shape[2].y, 20);
  EXPECT_EQ(*two.get("a")[1].radius, 14);
  EXPECT_EQ(twoAgain.get("a")[0].shape[1].x, 20);
  EXPECT_EQ(*twoAgain.get("a")[1].radius, 14);
  // Fixture ids are looked up counting from 1, while get() returns a list indexed from 0, so
  // number 2 here is element [1].
  EXPECT_EQ(two.getFixtureId("a", 2), "two");
}

TEST(TerrainShapes, World1HoldsLevels1And2AsTabled) {
  std::vector<std::string> problems;
  const TerrainShapeSet set = TerrainShapeSet::fromJson(world1Text(), &problems).physicsData(1);
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(problems.empty()) << problems.front();
  ASSERT_EQ(set.get("lvl1").size(), 4u);
  ASSERT_EQ(set.get("lvl2").size(), 13u);
  EXPECT_EQ(set.getFixtureId("lvl1", 1), "");
  // Level 1's first bar covers content x 13 to 463 and y 241 to 301 about (320, 550).
  const auto& f = set.get("lvl1")[0];
  // Vertices are stored about the terrain's centre, so its place on the content is added back. The
  // bar's stored x runs from -307 to 143, which gives 13 to 463 with 320 added.
  float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
  for (auto v : f.shape) {
    x0 = std::min(x0, v.x + 320), x1 = std::max(x1, v.x + 320);
    y0 = std::min(y0, v.y + 550), y1 = std::max(y1, v.y + 550);
  }
  EXPECT_EQ(x0, 13);
  EXPECT_EQ(x1, 463);
  EXPECT_EQ(y0, 241);
  EXPECT_EQ(y1, 301);
  // Level 2: fixture 1 has 8 vertices, starting at (-227, -226); fixture 13 is (56,200)...
  EXPECT_EQ(set.get("lvl2")[0].shape.size(), 8u);
  EXPECT_EQ(set.get("lvl2")[0].shape[0].x, -227);
  EXPECT_EQ(set.get("lvl2")[12].shape[2].y, 269);
  // Every fixture keeps the terrain's physical values and lies inside its picture.
  const struct { const char* entry; float halfW, halfH; } boxes[] = {{"lvl1", 307, 309},
                                                                    {"lvl2", 236, 284}};
  for (auto& b : boxes)
    for (auto& fx : set.get(b.entry)) {
      EXPECT_EQ(fx.density, 1000);
      EXPECT_FLOAT_EQ(fx.friction, 0.3f);
      EXPECT_EQ(fx.bounce, 0);
      EXPECT_EQ(fx.filter.maskBits, 65535);
      for (auto v : fx.shape) {
        // Coordinates are relative to the picture's centre, so half its width and height bound
        // them on both sides.
        EXPECT_LE(std::abs(v.x), b.halfW) << b.entry;
        EXPECT_LE(std::abs(v.y), b.halfH) << b.entry;
      }
    }
}

TEST(TerrainShapes, BadFixturesAreReportedAndLeftOut) {
  // The winding is judged with y downwards: (0,0), (0,10), (10,0) goes down first and is refused,
  // while the good fixture's (0,0), (10,0), (10,10) goes right first. Nine vertices are one too
  // many; World 1 has a fixture with eight.
  const struct {
    const char* fixture;
    const char* problem;
  } cases[] = {
      {R"({"shape": [0, 0, 10, 0]})", "two vertices"},
      {R"({"shape": [0, 0, 0, 10, 10, 0]})", "anticlockwise on the screen"},
      {R"({"shape": [0, 0, 10, 0, 20, 0]})", "no area"},
      {R"({"shape": [0,0, 10,0, 10,10, 5,3, 0,10]})", "concave"},
      {R"({"shape": [0,0,1,0,2,0,3,1,4,2,4,3,3,4,2,4,1,3]})", "nine vertices"},
      {R"({"shape": [0, 0, 10, 0, "x", 10]})", "a text among the numbers"},
      {R"({"radius": -1})", "negative radius"},
      {R"({})", "neither shape nor radius"},
      {R"({"radius": 3, "shape": [0, 0, 10, 0, 10, 10]})", "both shape and radius"},
      {R"({"radius": 3, "filter": {"maskBits": 70000}})", "mask out of 16 bits"},
      {R"(7)", "not an object"},
  };
  for (auto& c : cases) {
    std::vector<std::string> problems;
    // The bad fixture stands before the good one, so a reader that gave up at the first problem
    // would lose the good one and fail.
    const std::string text = std::string(R"({"lvl1": [)") + c.fixture +
                             R"(, {"shape": [0, 0, 10, 0, 10, 10]}]})";
    const TerrainShapeSet set = TerrainShapeSet::fromJson(text, &problems);
    // Exactly one problem per bad fixture: it is neither dropped silently nor reported twice.
    EXPECT_EQ(problems.size(), 1u) << c.problem;
    EXPECT_EQ(set.get("lvl1").size(), 1u) << c.problem;  // the good fixture stays
  }
  std::vector<std::string> problems;
  // Text that is not JSON yields an empty set and one problem instead of an exception.
  EXPECT_TRUE(TerrainShapeSet::fromJson("{not json", &problems).entries().empty());
  EXPECT_EQ(problems.size(), 1u);
  // The problem list may be null, and an unknown entry name gives an empty list.
  EXPECT_TRUE(TerrainShapeSet::fromJson(kSmall, nullptr).get("lvl99").empty());
}
