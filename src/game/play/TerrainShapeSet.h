// A world's terrain collision shapes: for each level an entry "lvl" + n, a list of fixtures
// given about the centre of the terrain picture as shown, in content units.
//
// Read from <assets>/data/terrain/mundoN.json, an object
//   {"lvl1": [{"pe_fixture_id": "", "density": 1000, "friction": 0.3, "bounce": 0,
//              "filter": {"categoryBits": 1, "maskBits": 65535, "groupIndex": 0},
//              "shape": [x1, y1, x2, y2, ...]}, ...], ...}
// (a fixture may give "radius" instead of "shape"). Every fixture is checked when read; a bad
// one is reported and left out, never passed on to the physics engine.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Physics.h"

namespace game {

struct TerrainFixture {
  std::string pe_fixture_id;
  float density = 1000;
  float friction = 0.3f;
  float bounce = 0;
  engine::Filter filter;
  std::vector<engine::Vec2> shape;  ///< convex polygon, clockwise on screen; empty for a circle
  std::optional<float> radius;      ///< a circle about the body's origin, in place of shape
};

class TerrainShapeSet {
 public:
  /// Decode a shape file's text. Problems (one line each) go to *problems; a bad fixture is
  /// left out of its entry, a bad entry or document yields what could be read.
  static TerrainShapeSet fromJson(const std::string& text, std::vector<std::string>* problems);

  /// A new set with every coordinate and radius multiplied by `scale` (1 when left out).
  TerrainShapeSet physicsData(std::optional<float> scale = std::nullopt) const;

  /// The entry's fixtures in stored order; empty (and one warning) for an unknown entry.
  const std::vector<TerrainFixture>& get(const std::string& entry) const;
  /// pe_fixture_id of the fixture at `position` (counted from 1); empty when there is none.
  std::string getFixtureId(const std::string& entry, int position) const;

  bool has(const std::string& entry) const { return entries_.count(entry) != 0; }
  /// Whether a fixture of the entry was bad and left out when the set was read.
  bool damaged(const std::string& entry) const { return damaged_.count(entry) != 0; }
  const std::map<std::string, std::vector<TerrainFixture>>& entries() const { return entries_; }

  /// The fixtures as the physics engine takes them (for one static body).
  static std::vector<engine::FixtureDef> toFixtureDefs(const std::vector<TerrainFixture>& fixtures);

 private:
  std::map<std::string, std::vector<TerrainFixture>> entries_;
  std::set<std::string> damaged_;
};

/// A world's shape file as read from the assets folder: <assetsDir>/data/terrain/mundo<world>.json.
struct WorldShapeFile {
  std::string path;
  TerrainShapeSet set;
  std::string unreadable;             ///< why the file gave no set at all; empty when it was read
  std::vector<std::string> problems;  ///< one line per bad entry or fixture that was left out
};

/// The shape file of a world, read once and kept (its problems are logged as warnings once).
const WorldShapeFile& worldShapeFile(int world, const std::string& assetsDir);
/// The shape module of a world: worldShapeFile(...).set (empty when the file is unreadable).
const TerrainShapeSet& worldTerrainShapes(int world, const std::string& assetsDir);

/// Why level `level` of `world` cannot be built with its whole terrain: its world's shape file
/// is missing, unreadable or no shape set, the level has no entry in it, or a fixture of its
/// entry was bad and left out (the level could then be won through the gap). Empty when the
/// terrain is whole. A level is never built without its terrain.
std::string levelTerrainProblem(int world, int level, const std::string& assetsDir);

}  // namespace game
