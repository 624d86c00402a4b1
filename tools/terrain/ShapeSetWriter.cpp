/*
 * Puts the convex splits of a level's masses behind its given pieces, then writes all levels as
 * JSON text. buildPieces runs first and shapeSetJson prints its list in the same order, one
 * fixture per line. The text has to come out the same on each run, because the check command
 * compares it with the file as a plain string.
 */
#include "ShapeSetWriter.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "ConvexPieces.h"

namespace terrain {

std::vector<LevelPieces> buildPieces(const WorldTerrain& world) {
  std::vector<LevelPieces> out;
  for (const LevelTerrain& lt : world.levels) {
    LevelPieces lp{lt.entry, lt.pieces};
    for (size_t m = 0; m < lt.masses.size(); ++m) {
      try {
        for (Polygon& p : convexPieces(lt.masses[m])) lp.pieces.push_back(p);
      } catch (const std::exception& e) {
        // Counts masses from 1, so index 0 is reported as "mass 1".
        throw std::runtime_error(lt.entry + " mass " + std::to_string(m + 1) + ": " + e.what());
      }
    }
    out.push_back(lp);
  }
  return out;
}

std::string shapeSetJson(const std::vector<LevelPieces>& levels) {
  // One fixture per line keeps the committed file readable and its diffs small.
  std::string text = "{\n";
  for (size_t l = 0; l < levels.size(); ++l) {
    text += "  \"" + levels[l].entry + "\": [\n";
    for (size_t f = 0; f < levels[l].pieces.size(); ++f) {
      nlohmann::json shape = nlohmann::json::array();
      for (const Point& p : levels[l].pieces[f]) {
        shape.push_back(p.x);
        shape.push_back(p.y);
      }
      // ordered_json dumps keys in insertion order; plain json would sort them and change the
      // text.
      nlohmann::ordered_json fx;
      fx["pe_fixture_id"] = "";
      fx["density"] = 1000;
      fx["friction"] = 0.3;
      fx["bounce"] = 0;
      fx["filter"] = {{"categoryBits", 1}, {"maskBits", 65535}, {"groupIndex", 0}};
      fx["shape"] = shape;
      text += "    " + fx.dump() + (f + 1 < levels[l].pieces.size() ? ",\n" : "\n");
    }
    text += std::string("  ]") + (l + 1 < levels.size() ? ",\n" : "\n");
  }
  text += "}\n";
  return text;
}

}  // namespace terrain
