#include "ConvexPieces.h"

#include <iterator>
#include <list>
#include <stdexcept>

#include <CGAL/Exact_predicates_exact_constructions_kernel.h>
#include <CGAL/Partition_traits_2.h>
#include <CGAL/partition_2.h>

#include "engine/Physics.h"

namespace terrain {

namespace {

using Kernel = CGAL::Exact_predicates_exact_constructions_kernel;
using Traits = CGAL::Partition_traits_2<Kernel>;
using CgalPoint = Traits::Point_2;
using CgalPolygon = Traits::Polygon_2;

// A corner the game would refuse as in line with its neighbours counts as straight here, so
// no piece keeps one: the game's own rule decides.
bool straight(const Point& a, const Point& b, const Point& c) {
  auto at = [](const Point& p) { return engine::Vec2{static_cast<float>(p.x), static_cast<float>(p.y)}; };
  return engine::cornerInLine(at(a), at(b), at(c));
}

}  // namespace

Polygon withoutCollinear(const Polygon& polygon) {
  Polygon p = polygon;
  bool changed = true;
  while (changed && p.size() > 3) {
    changed = false;
    for (size_t k = 0; k < p.size(); ++k) {
      const Point& a = p[(k + p.size() - 1) % p.size()];
      const Point& c = p[(k + 1) % p.size()];
      bool same = (a.x == p[k].x && a.y == p[k].y);
      if (same || straight(a, p[k], c)) {
        p.erase(p.begin() + static_cast<long>(k));
        changed = true;
        break;
      }
    }
  }
  return p;
}

// A piece of the partition may keep a straight corner (a vertex on the line through its
// neighbours) where a neighbouring piece has its own corner. Dropping that vertex would leave
// the neighbour's edge only half shared, so the piece is cut from that vertex instead.
std::vector<Polygon> splitAtStraightCorners(const Polygon& piece) {
  const size_t n = piece.size();
  for (size_t k = 0; k < n && n > 3; ++k) {
    const Point& a = piece[(k + n - 1) % n];
    const Point& c = piece[(k + 1) % n];
    if (!straight(a, piece[k], c)) continue;
    // Cut to the first vertex, from halfway round, that is off the straight line.
    for (size_t step = n / 2; step < n + n / 2; ++step) {
      size_t w = (k + step) % n;
      if (w == k || w == (k + 1) % n || w == (k + n - 1) % n) continue;
      if (straight(a, piece[k], piece[w])) continue;
      Polygon left, right;
      for (size_t j = k;; j = (j + 1) % n) {
        left.push_back(piece[j]);
        if (j == w) break;
      }
      for (size_t j = w;; j = (j + 1) % n) {
        right.push_back(piece[j]);
        if (j == k) break;
      }
      std::vector<Polygon> out = splitAtStraightCorners(left);
      for (Polygon& p : splitAtStraightCorners(right)) out.push_back(p);
      return out;
    }
  }
  return {withoutCollinear(piece)};
}

std::vector<Polygon> splitLargePiece(const Polygon& convex) {
  if (convex.size() <= kMaxPieceVertices) return {convex};
  std::vector<Polygon> out;
  // A fan from vertex 0: each piece takes up to seven consecutive rim vertices after it.
  size_t start = 1;
  while (start + 1 < convex.size()) {
    Polygon piece{convex[0]};
    size_t end = std::min(convex.size() - 1, start + kMaxPieceVertices - 2);
    for (size_t k = start; k <= end; ++k) piece.push_back(convex[k]);
    out.push_back(piece);
    start = end;
  }
  return out;
}

std::vector<Polygon> convexPieces(const Polygon& outline) {
  Polygon clean = withoutCollinear(outline);
  if (clean.size() < 3) throw std::runtime_error("an outline needs at least three corners");
  // CGAL wants counterclockwise in its own y-up sense, which is positive signed area here.
  if (twiceSignedArea(clean) < 0) std::reverse(clean.begin(), clean.end());
  CgalPolygon poly;
  for (const Point& p : clean) poly.push_back(CgalPoint(static_cast<double>(p.x), static_cast<double>(p.y)));
  if (!poly.is_simple()) throw std::runtime_error("an outline crosses itself");
  std::list<CgalPolygon> parts;
  CGAL::optimal_convex_partition_2(poly.vertices_begin(), poly.vertices_end(), std::back_inserter(parts));
  std::vector<Polygon> out;
  for (const CgalPolygon& part : parts) {
    Polygon piece;
    for (auto v = part.vertices_begin(); v != part.vertices_end(); ++v)
      piece.push_back({std::lround(CGAL::to_double(v->x())), std::lround(CGAL::to_double(v->y()))});
    if (twiceSignedArea(piece) < 0) std::reverse(piece.begin(), piece.end());
    for (Polygon& turned : splitAtStraightCorners(piece))
      for (Polygon& small : splitLargePiece(turned)) out.push_back(small);
  }
  return out;
}

}  // namespace terrain
