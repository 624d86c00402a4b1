// Every terrain fixture of every world's shape set is one the physics engine takes and the
// level can live with: convex, clockwise on the screen, 3 to 8 corners, no degenerate edge,
// inside its picture box, the terrain's fixed values, and clear of the ball's start, the
// stars and the black hole of its level.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "LevelHarness.h"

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

Poly rectangle(double cx, double cy, double w, double h) {
  return {{cx - w / 2, cy - h / 2}, {cx + w / 2, cy - h / 2}, {cx + w / 2, cy + h / 2}, {cx - w / 2, cy + h / 2}};
}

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
  if (distanceTo(p, {def->holeX, def->holeY}) < 30) return "covers the black hole";
  const double sx[3] = {def->star1X, def->star2X, def->star3X}, sy[3] = {def->star1Y, def->star2Y, def->star3Y};
  for (int k = 0; k < 3; ++k)
    if (overlaps(p, rectangle(sx[k], sy[k], 78, 71))) return "covers star " + std::to_string(k + 1);
  return "";
}

TEST(TerrainShapeSets, EveryFixtureOfEveryWorldIsSoundAndClearOfItsLevelsObjects) {
  int worlds = 0;
  for (int w = 1; w <= 4; ++w) {
    const std::string path = leveltest::sourcePath("data/terrain/mundo" + std::to_string(w) + ".json");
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
  // The black hole's circle of 30.
  d.holeX = 320, d.holeY = 480 + 50 + 29;
  EXPECT_EQ(problemOf(good, &d), "covers the black hole");
  d.holeY = 480 + 50 + 31;
  EXPECT_EQ(problemOf(good, &d), "");
}

}  // namespace
