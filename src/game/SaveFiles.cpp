// Reading and writing "options.json" and "M1.json".."M4.json".
//
// The file format stays exactly the one the game has always written; what is added is a
// careful reader: a damaged file never crashes the game, and its old content is kept as
// "<name>.bad" the first time the game saves over it.
#include "game/SaveFiles.h"

#include <limits>
#include <set>

#include "engine/Runtime.h"

namespace game {

namespace {

using nlohmann::json;

/// Files already reported as damaged in this run (full path), so each warns once.
std::set<std::string>& warnedFiles() {
  static std::set<std::string> files;
  return files;
}

void warnOnce(const std::string& name, const std::string& why) {
  auto path = engine::rt().storage().pathOf(name);
  if (warnedFiles().insert(path).second)
    engine::logWarning("save file \"" + name + "\": " + why + "; using the defaults for it");
}

/// A whole number within [lo, hi], or nothing.
std::optional<int> wholeNumber(const json& v, long long lo, long long hi) {
  long long n;
  if (v.is_number_integer()) {
    n = v.get<long long>();
  } else if (v.is_number_float()) {
    double d = v.get<double>();
    if (!(d >= static_cast<double>(lo) && d <= static_cast<double>(hi)) ||
        d != static_cast<double>(static_cast<long long>(d)))
      return std::nullopt;
    n = static_cast<long long>(d);
  } else {
    return std::nullopt;
  }
  if (n < lo || n > hi) return std::nullopt;
  return static_cast<int>(n);
}

/// Take member `key` of `obj` into `out` when it is a whole number in range; report whether
/// the file held it correctly.
bool takeMember(const json& obj, const char* key, long long lo, long long hi, int& out) {
  auto it = obj.find(key);
  if (it == obj.end()) return false;
  auto n = wholeNumber(*it, lo, hi);
  if (!n) return false;
  out = *n;
  return true;
}

constexpr long long kMaxPoints = std::numeric_limits<int>::max();

struct OptionsReading {
  GameOptions options;
  bool clean = false;  ///< the file decoded and every value was right
  std::string why;
};

OptionsReading readOptions(const std::string& name) {
  OptionsReading r;
  std::string error;
  auto doc = engine::rt().storage().readJson(name, &error);
  if (!doc) {
    r.why = error.empty() ? "cannot be read or decoded" : error;
    return r;
  }
  if (!doc->is_object()) {
    r.why = "does not hold an object";
    return r;
  }
  bool ok = takeMember(*doc, "S", 0, 1, r.options.S);
  ok = takeMember(*doc, "M", 0, 1, r.options.M) && ok;
  ok = takeMember(*doc, "LC", 1, 9, r.options.LC) && ok;
  r.clean = ok;
  if (!ok) r.why = "a value is missing, of the wrong type or out of range";
  return r;
}

struct RecordsReading {
  WorldRecords records{};
  bool clean = false;
  std::string why;
};

RecordsReading readRecords(const std::string& name) {
  RecordsReading r;
  std::string error;
  auto doc = engine::rt().storage().readJson(name, &error);
  if (!doc) {
    r.why = error.empty() ? "cannot be read or decoded" : error;
    return r;
  }
  if (!doc->is_array()) {
    r.why = "does not hold an array";
    return r;
  }
  bool ok = doc->size() == kLevelsPerWorld;
  size_t n = std::min<size_t>(doc->size(), kLevelsPerWorld);
  for (size_t i = 0; i < n; ++i) {
    const json& item = (*doc)[i];
    LevelRecord& rec = r.records[i];
    if (!item.is_object()) {
      ok = false;
      continue;
    }
    ok = takeMember(item, "PN", 0, 1, rec.PN) && ok;
    ok = takeMember(item, "S", 0, 3, rec.S) && ok;
    ok = takeMember(item, "P", 0, kMaxPoints, rec.P) && ok;
  }
  r.clean = ok;
  if (!ok) r.why = "a record is missing, of the wrong type or out of range";
  return r;
}

/// Before the game writes over a file it could not take in whole, keep the old content.
/// False when the copy could not be made: the damaged file must then stay as it is.
bool keepDamaged(const std::string& name, bool clean) {
  auto& storage = engine::rt().storage();
  if (clean || !storage.canOpen(name)) return true;
  if (!storage.copy(name, name + ".bad")) {
    engine::logError("could not keep the damaged \"" + name + "\" as \"" + name +
                     ".bad\"; it is left as it is and not saved over");
    return false;
  }
  engine::logWarning("kept the damaged \"" + name + "\" as \"" + name + ".bad\"");
  return true;
}

/// Keep a damaged file aside, then write; true only when the new content is on disk.
bool saveOver(const std::string& name, bool clean, const nlohmann::json& content);

void written(const std::string& name) { warnedFiles().erase(engine::rt().storage().pathOf(name)); }

json encode(const GameOptions& o) { return json{{"S", o.S}, {"M", o.M}, {"LC", o.LC}}; }

json encode(const WorldRecords& records) {
  json a = json::array();
  for (const auto& r : records) a.push_back(json{{"PN", r.PN}, {"S", r.S}, {"P", r.P}});
  return a;
}

}  // namespace

std::string worldFileName(int world) { return "M" + std::to_string(world) + ".json"; }

void ensureOptions(const std::string& name) {
  auto& storage = engine::rt().storage();
  if (storage.canOpen(name)) return;
  storage.writeJson(name, encode(GameOptions{}));
}

void ensureWorldRecords(const std::string& name) {
  auto& storage = engine::rt().storage();
  if (storage.canOpen(name)) return;
  storage.writeJson(name, encode(WorldRecords{}));
}

GameOptions loadOptions(const std::string& name) {
  auto r = readOptions(name);
  if (!r.clean) warnOnce(name, r.why);
  return r.options;
}

bool saveOptions(const std::string& name, const GameOptions& options) {
  return saveOver(name, readOptions(name).clean, encode(options));
}

WorldRecords loadWorldRecords(const std::string& name) {
  auto r = readRecords(name);
  if (!r.clean) warnOnce(name, r.why);
  return r.records;
}

bool saveWorldRecords(const std::string& name, const WorldRecords& records) {
  return saveOver(name, readRecords(name).clean, encode(records));
}

namespace {

bool saveOver(const std::string& name, bool clean, const nlohmann::json& content) {
  if (!keepDamaged(name, clean)) return false;
  if (!engine::rt().storage().writeJson(name, content)) {
    engine::logError("could not write \"" + name + "\"");
    return false;
  }
  written(name);
  return true;
}

}  // namespace

std::vector<std::string> saveFileNames() {
  std::vector<std::string> names{kOptionsFile};
  for (int w = 1; w <= kWorldCount; ++w) names.push_back(worldFileName(w));
  const size_t n = names.size();
  for (size_t i = 0; i < n; ++i) names.push_back(names[i] + ".bad");
  return names;
}

int worldStars(const WorldRecords& records) {
  int sum = 0;
  for (const auto& r : records) sum += r.S;
  return sum;
}

int totalStars() {
  int sum = 0;
  for (int w = 1; w <= kWorldCount; ++w) sum += worldStars(loadWorldRecords(worldFileName(w)));
  return sum;
}

}  // namespace game
