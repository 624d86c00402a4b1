// Reading and checking the worlds file, the level files and the terrain boxes.
#include "game/levels/LevelData.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/Runtime.h"

namespace game {

using nlohmann::json;

namespace {

[[noreturn]] void fail(const std::string& file, const std::string& what) {
  throw LevelDataError(file + ": " + what);
}

// Parses a data file's text. A name given twice in one object is refused: the JSON reader
// would keep the last one and drop the other without a word.
json parseData(const std::string& text, const std::string& file) {
  // A set for each open object lets the same name stand in sibling or nested objects: every pad
  // may have its own "x".
  std::vector<std::set<std::string>> names;  // of every object being read, innermost last
  std::string topKey, twice;
  auto check = [&](int depth, json::parse_event_t event, json& parsed) {
    if (event == json::parse_event_t::object_start) names.emplace_back();
    if (event == json::parse_event_t::object_end && !names.empty()) names.pop_back();
    if (event == json::parse_event_t::key && !names.empty()) {
      const std::string key = parsed.get<std::string>();
      // Keys of the outermost object come at depth 1, so topKey tells which level a deeper repeat
      // is in: "x" twice in a pad of mundo1.lvls.lvl3 is reported as mundo1.lvls.lvl3: "x". The
      // worlds file is a list, so topKey stays empty there and the repeated name stands alone.
      if (depth == 1) topKey = key;
      if (!names.back().insert(key).second && twice.empty())
        twice = depth == 1 || topKey.empty() ? "\"" + key + "\"" : topKey + ": \"" + key + "\"";
    }
    // True keeps the value just read; false would drop it from the document.
    return true;
  };
  json doc;
  try {
    doc = json::parse(text, check);
  } catch (const json::parse_error& e) {
    std::string what = e.what();
    // Cuts the library's own "[json.exception...] " tag and keeps the readable rest.
    if (const auto at = what.find("] "); at != std::string::npos) what = what.substr(at + 2);
    fail(file, "not readable as JSON: " + what);
  }
  // Reported only after the whole text has parsed, so a syntax error comes first; of several
  // repeats the first is named.
  if (!twice.empty()) fail(file, twice + " is given twice");
  return doc;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) fail(path, "cannot be read");
  std::stringstream text;
  // An empty file gives an empty text here, which parseData then refuses as JSON.
  text << in.rdbuf();
  return text.str();
}

std::string levelsFile(const std::string& assetsDir, int world) {
  return assetsDir + "/data/levels/mundo" + std::to_string(world) + ".json";
}

std::string outlinesFile(const std::string& assetsDir, int world) {
  return assetsDir + "/data/terrain/mundo" + std::to_string(world) + "_outlines.json";
}

}  // namespace

PerWorld<WorldDefinition> worldsFromJson(const std::string& text, const std::string& file) {
  const json doc = parseData(text, file);
  if (!doc.is_array() || doc.size() != static_cast<size_t>(kWorldCount))
    fail(file, "a list of the " + std::to_string(kWorldCount) + " worlds is needed, World 1 first");
  PerWorld<WorldDefinition> worlds;
  for (int w = 1; w <= kWorldCount; ++w) {
    const std::string where = "world " + std::to_string(w);
    try {
      // The list counts from 0 and worlds from 1: World 1 is doc[0].
      worlds[w] = doc[w - 1].get<WorldDefinition>();
    } catch (const LevelDataError& e) {
      fail(file, where + ": " + e.what());
    }
    // The position decides the world, so two entries swapped in the list are refused instead of
    // trading places.
    if (worlds[w].worldNumber != w) fail(file, where + ": worldNumber: " + std::to_string(w) + " is needed here");
  }
  return worlds;
}

std::vector<LevelDefinition> levelsFromJson(int world, const std::string& text, const std::string& file) {
  const json doc = parseData(text, file);
  if (!doc.is_object()) fail(file, "an object {\"" + levelSceneName(world, 1) + "\": {...}, ...} is needed");
  std::vector<LevelDefinition> levels;
  // The JSON object hands out its names in text order, with "lvl10" before "lvl2"; the sort below
  // restores play order.
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const std::string& name = it.key();
    int w = 0, n = 0;
    if (!parseLevelSceneName(name, &w, &n) || w != world)
      fail(file, name + ": not a level name of World " + std::to_string(world) + " (\"" +
                     levelSceneName(world, 1) + "\", ...)");
    // The box is the terrain's: written once, in the outlines beside the terrain's shapes.
    for (const char* box : {"terrainWidth", "terrainHeight"})
      if (it.value().is_object() && it.value().contains(box))
        fail(file, name + ": " + box + ": the terrain box is given by the terrain outlines (\"width\", \"height\")");
    LevelDefinition d;
    try {
      d = it.value().get<LevelDefinition>();
    } catch (const LevelDataError& e) {
      fail(file, name + ": " + e.what());
    }
    // The numbers inside the entry must agree with its name, since later steps sort and look up by
    // the numbers alone.
    if (d.worldNumber != w) fail(file, name + ": worldNumber: " + std::to_string(w) + " is needed here");
    if (d.levelNumber != n) fail(file, name + ": levelNumber: " + std::to_string(n) + " is needed here");
    levels.push_back(std::move(d));
  }
  std::sort(levels.begin(), levels.end(),
            [](const LevelDefinition& a, const LevelDefinition& b) { return a.levelNumber < b.levelNumber; });
  // Once sorted, index k must hold level k + 1: levels 1, 2, 4 stop at k = 2 with level 3 named as
  // the absent one. An empty object passes and gives a world without levels.
  for (size_t k = 0; k < levels.size(); ++k)
    if (levels[k].levelNumber != static_cast<int>(k) + 1)
      fail(file, "no " + levelSceneName(world, static_cast<int>(k) + 1) + ": the levels run from 1 without a gap");
  return levels;
}

void takeTerrainBoxes(std::vector<LevelDefinition>& levels, const std::string& outlinesText,
                      const std::string& file) {
  const json doc = parseData(outlinesText, file);
  if (!doc.is_object()) fail(file, "an object {\"lvl1\": {...}, ...} is needed");
  // Works from the levels, so an outlines entry that no level asks for is ignored. A throw part
  // way leaves the earlier levels with their boxes; readGameData then drops the whole set.
  for (LevelDefinition& d : levels) {
    const std::string entry = "lvl" + std::to_string(d.levelNumber);
    if (!doc.contains(entry) || !doc[entry].is_object())
      fail(file, entry + ": no entry: the terrain of " + levelSceneName(d.worldNumber, d.levelNumber) +
                     " and its box are needed");
    const json& e = doc[entry];
    for (const char* side : {"width", "height"})
      if (!e.contains(side) || !e[side].is_number_integer() || e[side].get<long long>() <= 0 ||
          e[side].get<long long>() > 100000)
        fail(file, entry + ": " + side + ": a whole number of content units above 0 is needed" +
                       (e.contains(side) ? ", found " + e[side].dump() : std::string(", found none")));
    // Sides are at most 100000 by now, which a float holds exactly.
    d.terrainWidth = static_cast<float>(e["width"].get<long long>());
    d.terrainHeight = static_cast<float>(e["height"].get<long long>());
  }
}

PerWorld<WorldDefinition> readWorlds(const std::string& assetsDir) {
  const std::string worlds = assetsDir + "/data/worlds.json";
  return worldsFromJson(readFile(worlds), worlds);
}

GameData readGameData(const std::string& assetsDir) {
  GameData data;
  data.worlds = readWorlds(assetsDir);
  for (int w = 1; w <= kWorldCount; ++w) {
    const std::string levels = levelsFile(assetsDir, w), outlines = outlinesFile(assetsDir, w);
    data.levels[w] = levelsFromJson(w, readFile(levels), levels);
    takeTerrainBoxes(data.levels[w], readFile(outlines), outlines);
  }
  return data;
}

namespace {
// Null until loadGameData succeeds; gameData takes null as the sign to fall back on the build's
// assets.
std::unique_ptr<const GameData>& inUse() {
  static std::unique_ptr<const GameData> data;
  return data;
}
}  // namespace

bool loadGameData(const std::string& assetsDir, std::string* error) {
  try {
    // The new data is read in full before the pointer changes, so a throw keeps the old data. A
    // later successful call frees the old data, and references or pointers handed out from it must
    // not be used after that.
    inUse() = std::make_unique<const GameData>(readGameData(assetsDir));
    return true;
  } catch (const LevelDataError& e) {
    if (error) *error = e.what();
    return false;
  }
}

const GameData& gameData() {
  if (inUse()) return *inUse();
  // Read once, at the first call that gets here. If the read throws, the static stays unmade and
  // the next call reads again.
  static const GameData fromBuild = readGameData(engine::RuntimeConfig().assetsDir);
  return fromBuild;
}

const std::vector<LevelDefinition>& worldLevels(int world) {
  // Static, so the reference returned for an unknown world stays valid.
  static const std::vector<LevelDefinition> none;
  if (world < 1 || world > kWorldCount) return none;
  return gameData().levels[world];
}

const LevelDefinition* findLevel(int world, int level) {
  // An unknown world gives an empty list and so ends in null. The pointer returned leads into the
  // data in use and is not the caller's to free.
  for (const LevelDefinition& d : worldLevels(world))
    if (d.levelNumber == level) return &d;
  return nullptr;
}

const WorldDefinition& worldDefinition(int world) {
  // Unlike worldLevels, an unknown world gets World 1's facts here, as a reference must lead to
  // some definition.
  return gameData().worlds[world >= 1 && world <= kWorldCount ? world : 1];
}

}  // namespace game
