/*
 * Parses an outlines file into checked levels sorted by number. readOutlines walks the top-level
 * keys, lets levelOf pick out the level entries and has flatToPolygon turn each flat number list
 * into corners. The first bad entry throws, so a caller gets the whole world or nothing.
 */
#include "TerrainOutlines.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace terrain {

namespace {

Polygon flatToPolygon(const nlohmann::json& flat, const std::string& where) {
  // The list alternates x and y, so six numbers make a triangle, and an odd count would send
  // flat[k + 1] past the end.
  if (!flat.is_array() || flat.size() < 6 || flat.size() % 2 != 0)
    throw std::runtime_error(where + ": a polygon needs an even list of at least 6 numbers");
  Polygon p;
  for (size_t k = 0; k < flat.size(); k += 2) {
    if (!flat[k].is_number_integer() || !flat[k + 1].is_number_integer())
      throw std::runtime_error(where + ": coordinates must be whole numbers");
    p.push_back({flat[k].get<long>(), flat[k + 1].get<long>()});
  }
  return p;
}

// Returns 0 for a key that is no level: "lvl12" gives 12, while "lvlx" makes stoi throw and gives
// 0.
int levelOf(const std::string& entry) {
  if (entry.rfind("lvl", 0) != 0) return 0;
  try {
    return std::stoi(entry.substr(3));
  } catch (...) {
    return 0;
  }
}

}  // namespace

int worldOfOutlinesPath(const std::string& path) {
  const std::string name = path.substr(path.find_last_of('/') + 1);
  int world = 0;
  char tail[32] = {0};
  // Both fields must match: "mundo3_outlines.json" gives 3 and ".json". The width 31 leaves room
  // in tail for the terminator.
  if (std::sscanf(name.c_str(), "mundo%d_outlines%31s", &world, tail) == 2 && std::string(tail) == ".json")
    return world;
  return 0;
}

long twiceSignedArea(const Polygon& p) {
  long a = 0;
  for (size_t k = 0; k < p.size(); ++k) {
    const Point& u = p[k];
    // The modulo closes the outline from last corner to first. For (0,0), (2,0), (2,2) the terms
    // are 0, 4 and 0, twice the area of 2.
    const Point& v = p[(k + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return a;
}

WorldTerrain readOutlines(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error(path + ": cannot be read");
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(in, nullptr, true, /*ignore_comments=*/true);
  } catch (const std::exception& e) {
    throw std::runtime_error(path + ": " + e.what());
  }
  if (!doc.is_object()) throw std::runtime_error(path + ": expected an object of level entries");
  WorldTerrain world;
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const std::string where = path + " " + it.key();
    if (levelOf(it.key()) <= 0) continue;  // notes and other keys
    const nlohmann::json& e = it.value();
    LevelTerrain lt;
    lt.entry = it.key();
    lt.width = e.value("width", 0);
    lt.height = e.value("height", 0);
    if (lt.width <= 0 || lt.height <= 0) throw std::runtime_error(where + ": width and height needed");
    if (e.contains("masses"))
      for (const auto& m : e["masses"]) lt.masses.push_back(flatToPolygon(m, where));
    if (e.contains("pieces"))
      for (const auto& m : e["pieces"]) lt.pieces.push_back(flatToPolygon(m, where));
    if (lt.masses.empty() && lt.pieces.empty())
      throw std::runtime_error(where + ": give masses, pieces or both");
    world.levels.push_back(lt);
  }
  // The parsed object yields keys in text order, with "lvl10" before "lvl2", so levels are sorted
  // by number.
  std::sort(world.levels.begin(), world.levels.end(),
            [](const LevelTerrain& a, const LevelTerrain& b) { return levelOf(a.entry) < levelOf(b.entry); });
  return world;
}

}  // namespace terrain
