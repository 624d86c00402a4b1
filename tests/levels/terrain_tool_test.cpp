// The terrain tool's split of an outline into convex pieces: every piece is one the game
// takes, the pieces cover exactly the outline, and neighbours share whole edges.
#include <gtest/gtest.h>

#include <map>

#include "ConvexPieces.h"
#include "engine/Physics.h"
#include "ShapeSetWriter.h"
#include "TerrainOutlines.h"
#include "TerrainPicture.h"

namespace {

using terrain::Point;
using terrain::Polygon;

// Twice the signed area of the triangle a, b, c. With y growing downwards it is positive for a
// clockwise turn at b, negative for an anticlockwise one and 0 when the three lie in line: (0,0),
// (100,0), (100,40) gives 100 * 40 - 0 * 0 = 4000.
long cross(Point a, Point b, Point c) { return (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x); }

TEST(TerrainTool, SplitsOutlinesIntoConvexPiecesThatShareWholeEdges) {
  struct Case {
    const char* name;
    Polygon outline;
  };
  const std::vector<Case> cases = {
      {"an L", {{0, 0}, {100, 0}, {100, 40}, {40, 40}, {40, 120}, {0, 120}}},
      {"a bowl, given anticlockwise", {{0, 0}, {0, 100}, {200, 100}, {200, 0}, {170, 0}, {150, 60}, {50, 60}, {30, 0}}},
      {"a convex twelve-corner rock", {{0, -100}, {50, -87}, {87, -50}, {100, 0}, {87, 50}, {50, 87},
                                       {0, 100}, {-50, 87}, {-87, 50}, {-100, 0}, {-87, -50}, {-50, -87}}},
      {"a comb", {{0, 0}, {30, 0}, {30, 50}, {60, 50}, {60, 0}, {90, 0}, {90, 50}, {120, 50}, {120, 0},
                  {150, 0}, {150, 90}, {0, 90}}},
      {"a slope with a corner on a straight edge", {{0, 0}, {50, 10}, {100, 20}, {100, 60}, {0, 40}}},
      // Corners a unit off the straight line over long edges: whole numbers call them corners,
      // the game calls them in line and refuses a piece that keeps one.
      {"a long floor with a corner a hair above its line", {{0, 0}, {499, 1}, {999, 2}, {999, 500}, {0, 500}}},
      {"a long floor with a corner a hair below its line", {{0, 0}, {500, 1}, {999, 2}, {999, 500}, {0, 500}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Polygon> pieces = terrain::convexPieces(c.outline);
    ASSERT_FALSE(pieces.empty());
    long area = 0;
    // Start point, then end point, then how often a piece walks that edge in that direction. Pairs
    // stand in for points because std::map needs an ordering for its keys.
    std::map<std::pair<long, long>, std::map<std::pair<long, long>, int>> edges;
    for (const Polygon& p : pieces) {
      EXPECT_GE(p.size(), 3u);
      EXPECT_LE(p.size(), terrain::kMaxPieceVertices);
      EXPECT_GT(terrain::twiceSignedArea(p), 0) << "clockwise on the screen";
      std::vector<engine::Vec2> shape;
      for (const Point& v : p) shape.push_back({static_cast<float>(v.x), static_cast<float>(v.y)});
      // The exact turn test below does not cover this: (0,0), (500,1), (999,2) has a cross of 500
      // * 1 - 1 * 499 = 1, which passes there although the corner is nearly in line. The game's
      // own check has to agree as well.
      EXPECT_EQ(engine::validatePolygon(shape), "") << "the game takes the piece";
      for (size_t k = 0; k < p.size(); ++k) {
        // The indices wrap, so the last two rounds test the turns at the last corner and at the
        // first.
        EXPECT_GT(cross(p[k], p[(k + 1) % p.size()], p[(k + 2) % p.size()]), 0) << "strictly convex";
        const Point a = p[k], b = p[(k + 1) % p.size()];
        ++edges[{a.x, a.y}][{b.x, b.y}];
      }
      area += terrain::twiceSignedArea(p);
    }
    // Doubled areas stay whole numbers, so the sum can be compared exactly. The reduced outline is
    // the measure because dropping a corner a hair off its line changes the area, and labs allows
    // for outlines given anticlockwise.
    EXPECT_EQ(area, std::labs(terrain::twiceSignedArea(terrain::withoutCollinear(c.outline))));
    // An edge inside the outline is walked once by each of its two pieces, in turn.
    const Polygon rim = terrain::withoutCollinear(c.outline);
    int inner = 0;
    for (auto& [a, ends] : edges)
      for (auto& [b, n] : ends) {
        // All pieces run clockwise, so two neighbours walk their common edge in opposite
        // directions. A count of 2 in one direction would mean pieces lying over each other.
        EXPECT_EQ(n, 1);
        auto back = edges.find(b);
        // Shared whole means that another piece has exactly the reverse edge, b to a. An edge
        // meeting only part of a longer one finds no such partner.
        bool shared = back != edges.end() && back->second.count(a);
        bool onRim = false;
        for (size_t k = 0; k < rim.size(); ++k) {
          Point u = rim[k], v = rim[(k + 1) % rim.size()];
          // Either direction counts, since the rim keeps the order of the given outline while the
          // pieces are clockwise.
          if ((u.x == a.first && u.y == a.second && v.x == b.first && v.y == b.second) ||
              (v.x == a.first && v.y == a.second && u.x == b.first && u.y == b.second)) {
            onRim = true;
          }
        }
        EXPECT_TRUE(shared || onRim) << "edge (" << a.first << "," << a.second << ")-(" << b.first << ","
                                     << b.second << ") is neither rim nor shared whole";
        // Each shared edge is counted twice here, once from either side; only zero or more than
        // zero matters below.
        inner += shared;
      }
    if (pieces.size() > 1) {
      EXPECT_GT(inner, 0);
    }
  }
}

TEST(TerrainTool, RefusesOutlinesThatCrossThemselves) {
  // The sides (0,0)-(100,100) and (100,0)-(0,100) cross at (50,50).
  EXPECT_THROW(terrain::convexPieces({{0, 0}, {100, 100}, {100, 0}, {0, 100}}), std::runtime_error);
  // Three corners in line enclose no area and are refused with the same exception type.
  EXPECT_THROW(terrain::convexPieces({{0, 0}, {10, 10}, {20, 20}}), std::runtime_error);
}

TEST(TerrainTool, KeepsGivenPiecesExactlyAndSplitsOnlyMasses) {
  terrain::WorldTerrain world;
  // The first list holds masses to be split, the second holds finished pieces. This level has only
  // a finished piece, the next only a mass.
  terrain::LevelTerrain given{"lvl1", 100, 100, {}, {{{-10, -10}, {10, -10}, {10, 10}, {-10, 10}}}};
  terrain::LevelTerrain drawn{"lvl3", 200, 200, {{{0, 0}, {80, 0}, {80, 30}, {30, 30}, {30, 80}, {0, 80}}}, {}};
  world.levels = {given, drawn};
  std::vector<terrain::LevelPieces> out = terrain::buildPieces(world);
  ASSERT_EQ(out.size(), 2u);
  ASSERT_EQ(out[0].pieces.size(), 1u);
  EXPECT_EQ(out[0].pieces[0].size(), 4u);
  EXPECT_EQ(out[0].pieces[0][0].x, -10);
  EXPECT_EQ(out[0].pieces[0][2].y, 10);
  // The L has one inward corner, at (30,30), so it cannot be a single convex piece, and one cut is
  // enough.
  EXPECT_EQ(out[1].pieces.size(), 2u);
  // Given pieces and masses together: the given ones first, exactly, in their order.
  terrain::LevelTerrain both{"lvl2", 300, 300, {{{0, 0}, {80, 0}, {80, 30}, {30, 30}, {30, 80}, {0, 80}}},
                             {{{-100, -100}, {-60, -100}, {-60, -60}}, {{-50, -50}, {-10, -50}, {-10, -10}, {-50, -10}}}};
  world.levels = {both};
  out = terrain::buildPieces(world);
  ASSERT_EQ(out[0].pieces.size(), 4u);
  EXPECT_EQ(out[0].pieces[0].size(), 3u);
  EXPECT_EQ(out[0].pieces[0][1].x, -60);
  EXPECT_EQ(out[0].pieces[1][3].y, -10);
  // Both given pieces lie wholly at negative x and the mass at x of 0 or more, so the sign of x
  // tells which source a piece came from.
  for (size_t k = 2; k < 4; ++k)
    for (const Point& p : out[0].pieces[k]) EXPECT_GE(p.x, 0) << "a piece of the mass";
  world.levels = {given, drawn};
  out = terrain::buildPieces(world);
  const std::string json = terrain::shapeSetJson(out);
  // This is a plain text search, so key order, spacing and number format in the writer all count.
  EXPECT_NE(json.find("\"pe_fixture_id\":\"\",\"density\":1000,\"friction\":0.3,\"bounce\":0,"
                      "\"filter\":{\"categoryBits\":1,\"maskBits\":65535,\"groupIndex\":0}"),
            std::string::npos);
}

TEST(TerrainTool, EachWorldsPicturesTakeTheirOwnLook) {
  const terrain::LevelTerrain level{"lvl1", 100, 100, {}, {{{-10, -10}, {10, -10}, {10, 10}, {-10, 10}}}};
  for (int w = 1; w <= 4; ++w) {
    const std::string svg = terrain::terrainSvg(level, terrain::terrainLook(w));
    // Comparing with all four looks also proves that the rockTop values differ: if two worlds
    // shared one, the other world's value would be found too.
    for (int other = 1; other <= 4; ++other)
      EXPECT_EQ(svg.find(terrain::terrainLook(other).rockTop) != std::string::npos, other == w)
          << "world " << w << " drawn with world " << other << "'s rock";
  }
  // The number counts only in a file name that ends in mundoN_outlines.json, with or without a
  // directory before it; the other names give 0.
  const struct {
    const char* path;
    int world;
  } names[] = {{"data/terrain/mundo3_outlines.json", 3}, {"mundo1_outlines.json", 1},
               {"/x/mundo4_outlines.json.bak", 0},      {"outlines.json", 0},
               {"data/mundo2.json", 0}};
  for (const auto& n : names) EXPECT_EQ(terrain::worldOfOutlinesPath(n.path), n.world) << n.path;
}

}  // namespace
