// Terrain shape sets: reading, checking and scaling the fixtures of a world's terrain.
#include "game/play/TerrainShapeSet.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/System.h"

namespace game {

namespace {

using nlohmann::json;

// worldShapeFile() compares the first problem with this text to tell a document that gave no set
// from one with single bad entries, so both places must use the same constant.
const char* const kNotAnObject = "the shape file is not a JSON object";

// Stops at the first problem, so a bad fixture adds one line at most. *out is written only after
// every check has passed; on false it keeps what it held.
bool readFixture(const json& j, const std::string& where, TerrainFixture* out,
                 std::vector<std::string>* problems) {
  // Returns false in every case, so a check can report and fail in one return statement; a null
  // `problems` only drops the text.
  auto problem = [&](const std::string& what) {
    if (problems) problems->push_back(where + ": " + what);
    return false;
  };
  if (!j.is_object()) return problem("a fixture must be an object");
  TerrainFixture f;
  if (j.contains("pe_fixture_id")) {
    if (!j["pe_fixture_id"].is_string()) return problem("pe_fixture_id must be a text");
    f.pe_fixture_id = j["pe_fixture_id"].get<std::string>();
  }
  // A missing key counts as success and leaves the default from TerrainFixture in place; only a
  // value of the wrong type fails.
  auto number = [&](const char* key, float* v) {
    if (!j.contains(key)) return true;
    if (!j[key].is_number()) return problem(std::string(key) + " must be a number");
    *v = j[key].get<float>();
    return true;
  };
  if (!number("density", &f.density) || !number("friction", &f.friction) ||
      !number("bounce", &f.bounce))
    return false;
  if (j.contains("filter")) {
    const json& fl = j["filter"];
    if (!fl.is_object()) return problem("filter must be an object");
    auto bits = [&](const char* key, long lo, long hi, long* v) {
      if (!fl.contains(key)) return true;
      if (!fl[key].is_number_integer()) return problem(std::string("filter.") + key + " must be a whole number");
      long x = fl[key].get<long>();
      if (x < lo || x > hi) return problem(std::string("filter.") + key + " out of range");
      *v = x;
      return true;
    };
    // These stand in for keys left out of a given filter. The ranges checked below are those of
    // the 16-bit fields, so the casts that follow lose nothing.
    long cat = 1, mask = 65535, group = 0;
    if (!bits("categoryBits", 0, 65535, &cat) || !bits("maskBits", 0, 65535, &mask) ||
        !bits("groupIndex", -32768, 32767, &group))
      return false;
    f.filter.categoryBits = static_cast<uint16_t>(cat);
    f.filter.maskBits = static_cast<uint16_t>(mask);
    f.filter.groupIndex = static_cast<int16_t>(group);
  }
  const bool hasShape = j.contains("shape"), hasRadius = j.contains("radius");
  // Equal flags mean both keys or neither; both cases are refused.
  if (hasShape == hasRadius) return problem("a fixture holds exactly one of shape and radius");
  if (hasRadius) {
    // The test is made on the float: a number too small for one, such as 1e-50, becomes 0 and is
    // refused.
    if (!j["radius"].is_number() || !(j["radius"].get<float>() > 0))
      return problem("radius must be a positive number");
    f.radius = j["radius"].get<float>();
  } else {
    const json& s = j["shape"];
    // The even count is what makes s[k + 1] valid in the loop. An empty list passes here, but its
    // zero area refuses it below at the latest.
    if (!s.is_array() || s.size() % 2 != 0) return problem("shape must be a list of x, y pairs");
    for (size_t k = 0; k < s.size(); k += 2) {
      if (!s[k].is_number() || !s[k + 1].is_number()) return problem("shape holds a non-number");
      f.shape.push_back({s[k].get<float>(), s[k + 1].get<float>()});
    }
    const std::string bad = engine::validatePolygon(f.shape);
    if (!bad.empty()) return problem(bad);
    // Clockwise on the screen (y down): positive signed area.
    double area = 0;
    // The shoelace sum is twice the signed area, and the index wraps to close the outline. Corners
    // (0,0), (10,0), (10,10) add 0 + 100 + 0 = 100 and pass; in reverse order they give -100.
    for (size_t k = 0; k < f.shape.size(); ++k) {
      const auto& a = f.shape[k];
      const auto& b = f.shape[(k + 1) % f.shape.size()];
      area += double(a.x) * b.y - double(b.x) * a.y;
    }
    if (area <= 0) return problem("polygon is not clockwise on the screen");
  }
  *out = std::move(f);
  return true;
}

}  // namespace

TerrainShapeSet TerrainShapeSet::fromJson(const std::string& text, std::vector<std::string>* problems) {
  TerrainShapeSet set;
  // The last argument turns exceptions off, so malformed text comes back as a discarded value,
  // tested next.
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    if (problems) problems->push_back(kNotAnObject);
    return set;
  }
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (!it.value().is_array()) {
      if (problems) problems->push_back(it.key() + ": an entry must be a list of fixtures");
      // Such an entry is never added to the set, so has() is false for it and only the problem
      // line tells of it.
      continue;
    }
    // The entry is created before its fixtures are read: an empty list, or one whose fixtures are
    // all bad, still leaves an entry, which levelTerrainProblem() treats as damaged.
    std::vector<TerrainFixture>& fixtures = set.entries_[it.key()];
    int n = 0;
    for (const json& fj : it.value()) {
      ++n;
      TerrainFixture f;
      // n also counts bad fixtures, so the reported number is the place in the file. The entry
      // name comes first in the line because levelTerrainProblem() searches by that prefix.
      if (readFixture(fj, it.key() + " fixture " + std::to_string(n), &f, problems))
        fixtures.push_back(std::move(f));
      else
        set.damaged_.insert(it.key());
    }
  }
  return set;
}

// The damage marks are copied along, so damaged() answers the same for the scaled set. With a
// scale of 2, a radius of 5 becomes 10 and a corner (3, 4) becomes (6, 8).
TerrainShapeSet TerrainShapeSet::physicsData(std::optional<float> scale) const {
  const float k = scale.value_or(1.f);
  TerrainShapeSet out = *this;  // new records every call: nothing is scaled twice
  for (auto& [name, fixtures] : out.entries_)
    for (TerrainFixture& f : fixtures) {
      if (f.radius) {
        *f.radius *= k;
      } else {
        for (engine::Vec2& v : f.shape) {
          v.x *= k;
          v.y *= k;
        }
      }
    }
  return out;
}

const std::vector<TerrainFixture>& TerrainShapeSet::get(const std::string& entry) const {
  // Static, so the returned reference stays valid after the call.
  static const std::vector<TerrainFixture> none;
  auto it = entries_.find(entry);
  if (it == entries_.end()) {
    engine::logWarning("terrain shapes: no entry \"" + entry + "\"");
    return none;
  }
  return it->second;
}

// Unlike get(), this gives no warning for an unknown entry. The position counts the fixtures that
// were kept, so one left out moves those after it down by one.
std::string TerrainShapeSet::getFixtureId(const std::string& entry, int position) const {
  auto it = entries_.find(entry);
  if (it == entries_.end() || position < 1 || position > int(it->second.size())) return "";
  return it->second[position - 1].pe_fixture_id;
}

std::vector<engine::FixtureDef> TerrainShapeSet::toFixtureDefs(const std::vector<TerrainFixture>& fixtures) {
  std::vector<engine::FixtureDef> defs;
  for (const TerrainFixture& f : fixtures) {
    engine::FixtureDef d;
    if (f.radius)
      d.shape = engine::CircleShape{*f.radius, 0, 0};
    else
      d.shape = engine::PolygonShape{f.shape};
    d.density = f.density;
    d.friction = f.friction;
    d.bounce = f.bounce;
    d.filter = f.filter;
    defs.push_back(std::move(d));
  }
  return defs;
}

const WorldShapeFile& worldShapeFile(int world, const std::string& assetsDir) {
  // Failures are kept as well, so a file that could not be read is not tried again. Adding to a
  // std::map moves none of its elements, so references handed out earlier stay valid.
  static std::map<std::pair<int, std::string>, WorldShapeFile> loaded;
  auto key = std::make_pair(world, assetsDir);
  auto it = loaded.find(key);
  if (it != loaded.end()) return it->second;
  WorldShapeFile file;
  file.path = assetsDir + "/data/terrain/mundo" + std::to_string(world) + ".json";
  std::ifstream in(file.path, std::ios::binary);
  std::stringstream text;
  if (in) text << in.rdbuf();
  // An empty file opens normally and gets past this test; it fails in fromJson() instead, as no
  // JSON object.
  if (!in || in.bad()) {
    file.unreadable = "cannot read " + file.path;
  } else {
    file.set = TerrainShapeSet::fromJson(text.str(), &file.problems);
    // A whole-document failure moves from problems to unreadable, so the warning loop below does
    // not log it as a bad entry.
    if (!file.problems.empty() && file.problems.front() == kNotAnObject) {
      file.unreadable = file.path + ": " + file.problems.front();
      file.problems.clear();
    }
  }
  for (const std::string& p : file.problems) engine::logWarning("terrain shapes, " + file.path + ": " + p);
  return loaded.emplace(key, std::move(file)).first->second;
}

const TerrainShapeSet& worldTerrainShapes(int world, const std::string& assetsDir) {
  return worldShapeFile(world, assetsDir).set;
}

std::string levelTerrainProblem(int world, int level, const std::string& assetsDir) {
  const WorldShapeFile& file = worldShapeFile(world, assetsDir);
  if (!file.unreadable.empty()) return file.unreadable;
  const std::string entry = "lvl" + std::to_string(level);
  std::string why;
  // has() is asked first because get() logs a warning for an unknown entry.
  if (!file.set.has(entry))
    why = file.path + " has no terrain for " + entry;
  else if (file.set.damaged(entry) || file.set.get(entry).empty())
    why = file.path + ": the terrain of " + entry + " is damaged";
  else
    return "";
  // The character after the name is part of the match, so "lvl1" does not collect the lines of
  // "lvl10". The colon finds entries that were no list, the space finds single fixtures.
  for (const std::string& p : file.problems)
    if (p.rfind(entry + " ", 0) == 0 || p.rfind(entry + ":", 0) == 0) why += "; " + p;
  return why;
}

}  // namespace game
