// Every terrain fixture of every world's shape set is one the physics engine takes and the
// level can live with: convex, clockwise on the screen, 3 to 8 corners, no degenerate edge,
// inside its picture box, the terrain's fixed values, and clear of the ball's start, the
// stars, the black hole and the gadgets of its level (trampolines, cannon, teleporter pair).
// The fixtures the levels were given stand exactly in their places.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>

#include "play/LevelHarness.h"

namespace {

using nlohmann::json;
struct V {
  double x, y;
};
using Poly = std::vector<V>;

double cross(V a, V b, V c) { return (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x); }

/// Twice the signed area; positive is clockwise on a y-down screen.
double twiceArea(const Poly& p) {
  double a = 0;
  for (size_t k = 0; k < p.size(); ++k) a += p[k].x * p[(k + 1) % p.size()].y - p[(k + 1) % p.size()].x * p[k].y;
  return a;
}

bool strictlyConvex(const Poly& p) {
  for (size_t k = 0; k < p.size(); ++k)
    if (cross(p[k], p[(k + 1) % p.size()], p[(k + 2) % p.size()]) <= 0) return false;
  return true;
}

/// Distance from a point to a convex polygon (0 inside).
double distanceTo(const Poly& p, V c) {
  bool inside = true;
  double best = 1e18;
  for (size_t k = 0; k < p.size(); ++k) {
    V a = p[k], b = p[(k + 1) % p.size()];
    if (cross(a, b, c) < 0) inside = false;
    double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
    double t = l2 > 0 ? std::clamp(((c.x - a.x) * dx + (c.y - a.y) * dy) / l2, 0.0, 1.0) : 0;
    best = std::min(best, std::hypot(c.x - a.x - t * dx, c.y - a.y - t * dy));
  }
  return inside ? 0 : best;
}

/// Whether two convex polygons overlap (separating axes).
bool overlaps(const Poly& a, const Poly& b) {
  for (const Poly* p : {&a, &b})
    for (size_t k = 0; k < p->size(); ++k) {
      V e1 = (*p)[k], e2 = (*p)[(k + 1) % p->size()];
      double nx = e2.y - e1.y, ny = e1.x - e2.x;
      double amin = 1e18, amax = -1e18, bmin = 1e18, bmax = -1e18;
      for (V v : a) amin = std::min(amin, v.x * nx + v.y * ny), amax = std::max(amax, v.x * nx + v.y * ny);
      for (V v : b) bmin = std::min(bmin, v.x * nx + v.y * ny), bmax = std::max(bmax, v.x * nx + v.y * ny);
      if (amax <= bmin || bmax <= amin) return false;
    }
  return true;
}

/// How deep two convex polygons overlap: the least overlap of their projections over the
/// edge normals of both (0 or less: apart or only touching).
double overlapDepth(const Poly& a, const Poly& b) {
  double depth = 1e18;
  for (const Poly* p : {&a, &b})
    for (size_t k = 0; k < p->size(); ++k) {
      V e1 = (*p)[k], e2 = (*p)[(k + 1) % p->size()];
      double nx = e2.y - e1.y, ny = e1.x - e2.x, len = std::hypot(nx, ny);
      if (len == 0) continue;
      nx /= len, ny /= len;
      double amin = 1e18, amax = -1e18, bmin = 1e18, bmax = -1e18;
      for (V v : a) amin = std::min(amin, v.x * nx + v.y * ny), amax = std::max(amax, v.x * nx + v.y * ny);
      for (V v : b) bmin = std::min(bmin, v.x * nx + v.y * ny), bmax = std::max(bmax, v.x * nx + v.y * ny);
      depth = std::min(depth, std::min(amax, bmax) - std::max(amin, bmin));
    }
  return depth;
}

Poly rectangle(double cx, double cy, double w, double h) {
  return {{cx - w / 2, cy - h / 2}, {cx + w / 2, cy - h / 2}, {cx + w / 2, cy + h / 2}, {cx - w / 2, cy + h / 2}};
}

/// A trampoline's body polygon where its placement puts it (the same polygon for every
/// picture width, turned about the centre).
Poly trampolinePolygon(const game::TrampolinePlacement& t) {
  static const V shape[8] = {{37.5, 13.5},  {13.5, 22.5},  {-12.5, 22.5}, {-37.5, 13.5},
                             {-61.5, -10.5}, {-62.5, -24.5}, {62.5, -24.5},  {61.5, -9.5}};
  const double a = t.rotation * M_PI / 180, c = std::cos(a), s = std::sin(a);
  Poly p;
  for (V v : shape) p.push_back({t.x + v.x * c - v.y * s, t.y + v.x * s + v.y * c});
  return p;
}

// A pad may rest on the rock: a trampoline's polygon may sink into a fixture by up to one
// unit (World 3's first level is given that way), no further.
constexpr double kPadRestDepth = 1.0;
// The cannon's box and the teleporter exit's picture, content units.
constexpr double kCannonW = 89, kCannonH = 104, kExitSide = 102, kEntryRadius = 35;
// How far the black hole's swirl reaches from its centre (its picture is 125 units square):
// rock nearer than that is painted over by the swirl.
constexpr double kHoleSwirlRadius = 58;

/// What is wrong with one fixture of a level, or empty. `def` may be null (no table row).
std::string problemOf(const json& f, const game::LevelDefinition* def) {
  if (f.value("pe_fixture_id", std::string("?")) != "") return "pe_fixture_id is not empty";
  if (f.value("density", 0.0) != 1000 || f.value("friction", 0.0) != 0.3 || f.value("bounce", -1.0) != 0)
    return "density, friction or bounce is not 1000, 0.3, 0";
  const json filter = f.value("filter", json::object());
  if (filter.value("categoryBits", 0) != 1 || filter.value("maskBits", 0) != 65535 || filter.value("groupIndex", 1) != 0)
    return "filter is not 1 / 65535 / 0";
  if (!f.contains("shape") || f.contains("radius")) return "a terrain fixture is a polygon";
  const json& s = f["shape"];
  if (s.size() % 2 != 0 || s.size() < 6 || s.size() > 16) return "not 3 to 8 vertices";
  Poly p;
  for (size_t k = 0; k < s.size(); k += 2) {
    if (!s[k].is_number_integer() || !s[k + 1].is_number_integer()) return "coordinates are not whole numbers";
    p.push_back({s[k].get<double>(), s[k + 1].get<double>()});
  }
  for (size_t k = 0; k < p.size(); ++k)
    if (std::hypot(p[k].x - p[(k + 1) % p.size()].x, p[k].y - p[(k + 1) % p.size()].y) < 1) return "degenerate edge";
  if (twiceArea(p) <= 0) return "not clockwise on the screen";
  if (!strictlyConvex(p)) return "not convex";
  if (!def) return "";
  for (V v : p)
    if (std::fabs(v.x) > def->terrainWidth / 2 || std::fabs(v.y) > def->terrainHeight / 2) return "outside the picture box";
  // In content units from here on.
  for (V& v : p) v = {v.x + def->terrainX, v.y + def->terrainY};
  if (distanceTo(p, {def->ballStartX, def->ballStartY}) < 35) return "covers the ball's start";
  if (distanceTo(p, {def->holeX, def->holeY}) < kHoleSwirlRadius) return "covers the black hole";
  const auto stars = game::starPositions(*def);
  for (int k = 0; k < 3; ++k)
    if (overlaps(p, rectangle(stars[k].x, stars[k].y, 78, 71))) return "covers star " + std::to_string(k + 1);
  for (size_t k = 0; k < def->trampolines.size(); ++k)
    if (overlapDepth(p, trampolinePolygon(def->trampolines[k])) > kPadRestDepth)
      return "covers trampoline " + std::to_string(k + 1);
  if (def->cannon && overlaps(p, rectangle(def->cannon->cannonX, def->cannon->cannonY, kCannonW, kCannonH)))
    return "covers the cannon";
  if (def->teleporter) {
    const game::TeleporterPlacement& t = *def->teleporter;
    if (distanceTo(p, {t.teleporterInX, t.teleporterInY}) < kEntryRadius) return "covers the teleporter entry";
    if (overlaps(p, rectangle(t.teleporterOutX, t.teleporterOutY, kExitSide, kExitSide)))
      return "covers the teleporter exit";
  }
  return "";
}

TEST(TerrainShapeSets, EveryFixtureOfEveryWorldIsSoundAndClearOfItsLevelsObjects) {
  int worlds = 0;
  for (int w = 1; w <= 4; ++w) {
    const std::string path = playtest::shapeSetPath(w);
    if (!std::filesystem::exists(path)) continue;
    ++worlds;
    std::ifstream in(path);
    json set = json::parse(in);
    for (auto it = set.begin(); it != set.end(); ++it) {
      ASSERT_EQ(it.key().rfind("lvl", 0), 0u) << path << ": entry " << it.key();
      const game::LevelDefinition* def = game::findLevel(w, std::stoi(it.key().substr(3)));
      ASSERT_FALSE(it.value().empty()) << path << " " << it.key() << " has no fixture";
      int n = 0;
      for (const json& f : it.value()) {
        ++n;
        EXPECT_EQ(problemOf(f, def), "") << path << " " << it.key() << " fixture " << n;
      }
    }
  }
  EXPECT_GE(worlds, 1);
}

// The checks themselves, on fixtures made to fail each one.
TEST(TerrainShapeSets, TheChecksCatchBadFixtures) {
  game::LevelDefinition d;
  d.terrainX = 320, d.terrainY = 480, d.terrainWidth = 400, d.terrainHeight = 400;
  d.ballStartX = 100, d.ballStartY = 100, d.holeX = 600, d.holeY = 900;
  d.star1X = 320, d.star1Y = 300, d.star2X = 600, d.star2Y = 100, d.star3X = 100, d.star3Y = 900;
  auto fixture = [](json shape) {
    return json{{"pe_fixture_id", ""}, {"density", 1000}, {"friction", 0.3}, {"bounce", 0},
                {"filter", {{"categoryBits", 1}, {"maskBits", 65535}, {"groupIndex", 0}}}, {"shape", shape}};
  };
  const json good = fixture({-100, 0, 100, 0, 100, 50, -100, 50});
  EXPECT_EQ(problemOf(good, &d), "");
  struct Case {
    json f;
    std::string problem;
  };
  json slippery = good;
  slippery["friction"] = 0.5;
  json filtered = good;
  filtered["filter"]["maskBits"] = 1;
  const std::vector<Case> cases = {
      {fixture({-100, 0, -100, 50, 100, 50, 100, 0}), "not clockwise on the screen"},
      {fixture({-100, 0, 0, 30, 100, 0, 100, 50, -100, 50}), "not convex"},
      {fixture({-100, 0, 100, 0, 100, 0, 100, 50}), "degenerate edge"},
      {fixture({-100, 0, 100, 0}), "not 3 to 8 vertices"},
      {fixture({0, 0, 10, 1, 20, 3, 30, 6, 40, 10, 50, 15, 60, 21, 70, 28, 0, 40}), "not 3 to 8 vertices"},
      {fixture({-100, 0, 250, 0, 250, 50, -100, 50}), "outside the picture box"},
      {fixture({-100, -200, 100, -200, 100, -150, -100, -150}), "covers star 1"},
      {slippery, "density, friction or bounce is not 1000, 0.3, 0"},
      {filtered, "filter is not 1 / 65535 / 0"},
  };
  for (const Case& c : cases) EXPECT_EQ(problemOf(c.f, &d), c.problem) << c.f.dump();
  // The ball's start circle: a fixture 34 units off touches it, one 36 units off does not.
  d.ballStartX = 320, d.ballStartY = 480 - 34 - 100;
  EXPECT_EQ(problemOf(fixture({-100, -100, 100, -100, 100, -50, -100, -50}), &d), "covers the ball's start");
  d.ballStartY = 480 - 36 - 100;
  EXPECT_EQ(problemOf(fixture({-100, -100, 100, -100, 100, -50, -100, -50}), &d), "");
  // The black hole's swirl, 58 units round its centre.
  d.holeX = 320, d.holeY = 480 + 50 + 57;
  EXPECT_EQ(problemOf(good, &d), "covers the black hole");
  d.holeY = 480 + 50 + 59;
  EXPECT_EQ(problemOf(good, &d), "");
}

// The gadgets' checks: the good fixture covers content x 220 to 420 and y 480 to 530.
TEST(TerrainShapeSets, TheChecksKeepFixturesOffTheGadgets) {
  auto fixture = [](json shape) {
    return json{{"pe_fixture_id", ""}, {"density", 1000}, {"friction", 0.3}, {"bounce", 0},
                {"filter", {{"categoryBits", 1}, {"maskBits", 65535}, {"groupIndex", 0}}}, {"shape", shape}};
  };
  const json good = fixture({-100, 0, 100, 0, 100, 50, -100, 50});
  game::LevelDefinition base;
  base.terrainX = 320, base.terrainY = 480, base.terrainWidth = 400, base.terrainHeight = 400;
  base.ballStartX = 40, base.ballStartY = 120, base.holeX = 600, base.holeY = 900;
  base.star1X = 600, base.star1Y = 120, base.star2X = 600, base.star2Y = 300, base.star3X = 40, base.star3Y = 900;
  ASSERT_EQ(problemOf(good, &base), "");
  struct Case {
    const char* name;
    std::function<void(game::LevelDefinition&)> place;
    std::string problem;
  };
  const std::vector<Case> cases = {
      // The pad's flat bottom is 22.5 below its centre: resting one unit deep is allowed.
      {"a pad resting on the top", [](auto& d) { d.trampolines.push_back({320, 480 - 22.5f + 1, 0, 1.5f, 0.5f, 129}); }, ""},
      {"a pad sunk into the top", [](auto& d) { d.trampolines.push_back({320, 480 - 22.5f + 3, 0, 1.5f, 0.5f, 129}); }, "covers trampoline 1"},
      {"a second pad, turned, over the corner", [](auto& d) {
         d.trampolines.push_back({100, 200, 0, 1.5f, 0.5f, 129});
         d.trampolines.push_back({420 + 10, 480, 90, 1.5f, 0.5f, 129});
       }, "covers trampoline 2"},
      {"a pad turned clear of the corner", [](auto& d) { d.trampolines.push_back({420 + 50, 480 - 50, 45, 1.5f, 0.5f, 129}); }, ""},
      {"a cannon over the edge", [](auto& d) { d.cannon = game::CannonPlacement{420 + 44, 505}; }, "covers the cannon"},
      {"a cannon beside it", [](auto& d) { d.cannon = game::CannonPlacement{420 + 45, 505}; }, ""},
      {"a teleporter entry 34 off", [](auto& d) { d.teleporter = game::TeleporterPlacement{320, 480 + 50 + 34, 40, 40}; }, "covers the teleporter entry"},
      {"a teleporter entry 36 off", [](auto& d) { d.teleporter = game::TeleporterPlacement{320, 480 + 50 + 36, 40, 40}; }, ""},
      {"a teleporter exit over the edge", [](auto& d) { d.teleporter = game::TeleporterPlacement{40, 900, 220 - 50, 480}; }, "covers the teleporter exit"},
      {"a teleporter exit beside it", [](auto& d) { d.teleporter = game::TeleporterPlacement{40, 900, 220 - 51, 480}; }, ""},
  };
  for (const Case& c : cases) {
    game::LevelDefinition d = base;
    c.place(d);
    EXPECT_EQ(problemOf(good, &d), c.problem) << c.name;
  }
}

/// The fixture list of an entry, as polygons of whole numbers.
std::vector<std::vector<long>> shapesOf(const json& entry) {
  std::vector<std::vector<long>> out;
  for (const json& f : entry) out.push_back(f.at("shape").get<std::vector<long>>());
  return out;
}

/// Groups of fixtures joined edge to edge (an edge of one walked backwards by another), as
/// lists of fixture numbers from 1.
std::vector<std::vector<int>> edgeJoinedGroups(const std::vector<std::vector<long>>& shapes) {
  using Edge = std::array<long, 4>;
  auto edges = [](const std::vector<long>& s) {
    std::set<Edge> out;
    const size_t n = s.size() / 2;
    for (size_t k = 0; k < n; ++k)
      out.insert({s[2 * k], s[2 * k + 1], s[2 * ((k + 1) % n)], s[2 * ((k + 1) % n) + 1]});
    return out;
  };
  std::vector<int> group(shapes.size());
  for (size_t i = 0; i < group.size(); ++i) group[i] = static_cast<int>(i);
  std::function<int(int)> root = [&](int i) { return group[i] == i ? i : group[i] = root(group[i]); };
  for (size_t i = 0; i < shapes.size(); ++i)
    for (size_t j = i + 1; j < shapes.size(); ++j) {
      const auto ej = edges(shapes[j]);
      for (const Edge& e : edges(shapes[i]))
        if (ej.count({e[2], e[3], e[0], e[1]})) group[root(static_cast<int>(i))] = root(static_cast<int>(j));
    }
  std::map<int, std::vector<int>> byRoot;
  for (size_t i = 0; i < shapes.size(); ++i) byRoot[root(static_cast<int>(i))].push_back(static_cast<int>(i) + 1);
  std::vector<std::vector<int>> out;
  for (auto& [r, g] : byRoot) out.push_back(g);
  std::sort(out.begin(), out.end());
  return out;
}

// The first levels of Worlds 2 to 4 were given fixtures that must stay exactly where they
// are in their entries, whatever is designed around them.
TEST(TerrainShapeSets, GivenFixturesStandInTheirPlaces) {
  struct Given {
    int world;
    size_t fixtures;  ///< the entry's fixture count, or 0 when more may be designed
    std::map<int, std::vector<long>> at;  ///< fixture number -> shape
  };
  const std::vector<Given> given = {
      {2, 12, {{1, {197, -148, 149, -156, 84, -226, 162, -349, 213, -311, 232, -247, 242, -193, 237, -148}},
               {2, {60, -280, 69, -356, 107, -364, 162, -349, 84, -226}},
               {3, {-154, -198, -116, -140, -152, -91, -202, -203, -201, -218, -177, -226}},
               {4, {230, 93, 184, 73, 179, 0, 194, 0, 216, 2, 269, 34, 278, 60, 268, 88}},
               {5, {-42, -69, -1, 30, -92, -14, -152, -91, -116, -140}},
               {6, {57, -31, 166, 74, -1, 30, -42, -69}},
               {7, {179, 0, 184, 73, 166, 74, 57, -31}},
               {8, {-252, 33, -188, 95, -239, 136, -277, 55, -270, 28}},
               {9, {-129, 133, -75, 232, -99, 294, -123, 295, -162, 293, -228, 213, -239, 136, -188, 95}},
               {10, {72, 298, 165, 272, 152, 332, 123, 365, 77, 365}},
               {11, {262, 194, 227, 243, 165, 272, 211, 139, 253, 136, 273, 145}},
               {12, {207, 293, 152, 332, 165, 272, 227, 243}}}},
      {3, 0, {{1, {110, -261, 93, -224, 32, -224, 70, -283, 84, -292, 106, -285}},
              {2, {79, 50, 54, 81, -35, 94, 1, 48, 33, 32, 68, 29}},
              {3, {-35, 94, -78, 109, -35, 48, 1, 48}},
              {4, {-78, 109, -65, 40, -35, 48}},
              {5, {52, -161, 17, -153, -1, -196, 32, -224, 93, -224, 90, -201, 79, -172}},
              {6, {-140, 139, -149, 85, -127, 4, -73, 27, -65, 40, -78, 109, -93, 138, -119, 149}},
              {7, {-307, -339, -308, -347, -249, -350, -249, -321, -290, -321}},
              {8, {-48, -158, -42, -191, -1, -196, 17, -153}},
              {9, {-48, -158, -74, -152, -76, -199, -42, -191}}}},
      {4, 15, {{1, {229, -367, 186, -351, 126, -350, 93, -414, 133, -416, 181, -416, 223, -414, 242, -392}},
               {2, {93, -414, 126, -350, 100, -361, 81, -374, 77, -400}},
               {9, {6, 416, -20, 403, -33, 358, -38, 281, 42, 328, 57, 374, 39, 409}},
               {14, {14, 87, 83, 115, 11, 134}}}},
  };
  for (const Given& g : given) {
    SCOPED_TRACE("world " + std::to_string(g.world));
    const json set = playtest::worldShapeSet(g.world);
    if (set.is_null()) continue;  // the world's terrain is not in yet
    ASSERT_TRUE(set.contains("lvl1"));
    const auto shapes = shapesOf(set["lvl1"]);
    if (g.fixtures) {
      EXPECT_EQ(shapes.size(), g.fixtures);
    }
    for (const auto& [n, shape] : g.at) {
      ASSERT_LE(static_cast<size_t>(n), shapes.size());
      EXPECT_EQ(shapes[n - 1], shape) << "fixture " << n;
    }
  }
  // World 4's first level: three groups joined edge to edge, 1-2, 3-6 and 7-15, reaching the
  // picture's top, bottom and right edges (x from -240 to 242, y from -416 to 416).
  const json w4 = playtest::worldShapeSet(4);
  if (!w4.is_null()) {
    const auto shapes = shapesOf(w4["lvl1"]);
    const std::vector<std::vector<int>> groups = {{1, 2}, {3, 4, 5, 6}, {7, 8, 9, 10, 11, 12, 13, 14, 15}};
    EXPECT_EQ(edgeJoinedGroups(shapes), groups);
    long x0 = 1 << 20, x1 = -x0, y0 = x0, y1 = -x0;
    for (const auto& s : shapes)
      for (size_t k = 0; k < s.size(); k += 2)
        x0 = std::min(x0, s[k]), x1 = std::max(x1, s[k]), y0 = std::min(y0, s[k + 1]), y1 = std::max(y1, s[k + 1]);
    EXPECT_EQ(x0, -240);
    EXPECT_EQ(x1, 242);
    EXPECT_EQ(y0, -416);
    EXPECT_EQ(y1, 416);
  }
}

// The groups themselves, on a small case: two squares sharing an edge, one apart, and one
// that only meets a corner.
TEST(TerrainShapeSets, EdgeJoinedGroupsFollowWholeSharedEdges) {
  const std::vector<std::vector<long>> shapes = {
      {0, 0, 10, 0, 10, 10, 0, 10}, {10, 0, 20, 0, 20, 10, 10, 10}, {50, 50, 60, 50, 60, 60, 50, 60},
      {20, 10, 30, 10, 30, 20, 20, 20}};
  const std::vector<std::vector<int>> groups = {{1, 2}, {3}, {4}};
  EXPECT_EQ(edgeJoinedGroups(shapes), groups);
}

}  // namespace
