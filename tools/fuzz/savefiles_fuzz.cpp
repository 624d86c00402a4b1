// Fuzz target over the save files' readers and writers ("options.json", "M1.json").
//
// Each input is the raw content of one save file (the first byte picks which, and the
// options a later save writes). For every input:
//   - reading never crashes, and two reads give the same values, all within their ranges;
//   - a file the reader cannot take whole (by the rules below) is "damaged";
//   - a save over it lands, leaves a file of exactly the right shape that reads back as
//     what was saved, and a ".bad" copy byte for byte equal to the old content, for a
//     damaged file only.
// The rules of a whole file are written here again, independently of the reader: any
// disagreement is a finding.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Runtime.h"
#include "game/SaveFiles.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

engine::Runtime* gRuntime = nullptr;
fs::path gDir;

[[noreturn]] void finding(const std::string& what) {
  std::fprintf(stderr, "savefiles_fuzz: %s\n", what.c_str());
  std::abort();
}
void check(bool ok, const std::string& what) {
  if (!ok) finding(what);
}

std::string readRaw(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A whole number within [lo, hi]: an integer, or a number with no fraction.
bool whole(const json& v, double lo, double hi) {
  if (!v.is_number()) return false;
  double d = v.get<double>();
  if (v.is_number_integer()) {
    long long n = v.is_number_unsigned() ? static_cast<long long>(std::min<uint64_t>(v.get<uint64_t>(), INT64_MAX))
                                         : v.get<long long>();
    return n >= lo && n <= hi;
  }
  return d >= lo && d <= hi && d == static_cast<double>(static_cast<long long>(d));
}

bool member(const json& o, const char* key, double lo, double hi) {
  return o.contains(key) && whole(o.at(key), lo, hi);
}

json parseStrict(const std::string& text) {
  if (text.empty() || text.find('\0') != std::string::npos) return json::value_t::discarded;
  return json::parse(text, nullptr, false);
}

bool wholeOptions(const std::string& text) {
  json d = parseStrict(text);
  return d.is_object() && member(d, "S", 0, 1) && member(d, "M", 0, 1) && member(d, "LC", 1, 9);
}

bool wholeRecords(const std::string& text) {
  json d = parseStrict(text);
  if (!d.is_array() || d.size() != 25) return false;
  for (const json& r : d)
    if (!r.is_object() || !member(r, "PN", 0, 1) || !member(r, "S", 0, 3) || !member(r, "P", 0, 2147483647))
      return false;
  return true;
}

bool sameOptions(const game::GameOptions& a, const game::GameOptions& b) {
  return a.S == b.S && a.M == b.M && a.LC == b.LC;
}
bool sameRecords(const game::WorldRecords& a, const game::WorldRecords& b) {
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].PN != b[i].PN || a[i].S != b[i].S || a[i].P != b[i].P) return false;
  return true;
}

void checkOptionsShape(const std::string& text, const game::GameOptions& o) {
  json d = json::parse(text, nullptr, false);
  check(d.is_object() && d.size() == 3, "the saved options are not an object of three members");
  check(d.value("S", -1) == o.S && d.value("M", -1) == o.M && d.value("LC", -1) == o.LC,
        "the saved options differ from what was saved");
  check(d["S"].is_number_integer() && d["M"].is_number_integer() && d["LC"].is_number_integer(),
        "a saved option is not an integer");
}

void checkRecordsShape(const std::string& text, const game::WorldRecords& r) {
  json d = json::parse(text, nullptr, false);
  check(d.is_array() && d.size() == 25, "the saved records are not an array of 25");
  for (size_t i = 0; i < 25; ++i) {
    const json& e = d[i];
    check(e.is_object() && e.size() == 3, "a saved record is not an object of three members");
    check(e["PN"].is_number_integer() && e["S"].is_number_integer() && e["P"].is_number_integer(),
          "a saved record member is not an integer");
    check(e["PN"] == r[i].PN && e["S"] == r[i].S && e["P"] == r[i].P, "a saved record differs");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* shm = "/dev/shm";
  fs::path base = fs::is_directory(shm) ? fs::path(shm) : fs::temp_directory_path();
  gDir = base / ("inkhole-fuzz-" + std::to_string(::getpid()));
  fs::create_directories(gDir);
  engine::RuntimeConfig cfg;
  cfg.headless = true;
  cfg.render = false;
  cfg.audio = engine::Audio::Backend::Recording;
  cfg.dataDir = gDir.string();
  gRuntime = new engine::Runtime(cfg);
  std::atexit([] {
    delete gRuntime;
    std::error_code ec;
    fs::remove_all(gDir, ec);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t pick = data[0];
  const std::string content(reinterpret_cast<const char*>(data) + 1, size - 1);
  const bool options = (pick & 1) == 0;
  const std::string name = options ? "options.json" : "M1.json";
  for (auto& e : fs::directory_iterator(gDir)) fs::remove(e.path());
  engine::loggedProblems().clear();
  {
    std::ofstream out(gDir / name, std::ios::binary);
    out << content;
  }

  const bool damaged = options ? !wholeOptions(content) : !wholeRecords(content);
  if (options) {
    game::GameOptions a = game::loadOptions(name), b = game::loadOptions(name);
    check(sameOptions(a, b), "two reads of the options differ");
    check((a.S == 0 || a.S == 1) && (a.M == 0 || a.M == 1) && a.LC >= 1 && a.LC <= 9,
          "an option out of range");
    if (!damaged) {
      json d = json::parse(content);
      check(a.S == d["S"].get<double>() && a.M == d["M"].get<double>() && a.LC == d["LC"].get<double>(),
            "a whole options file read other values");
    }
    // What the game saves next: the values read, or (by the pick) another choice.
    game::GameOptions next = a;
    if (pick & 2) next = {(pick >> 2) & 1, (pick >> 3) & 1, 1 + (pick >> 4) % 9};
    check(game::saveOptions(name, next), "saving the options failed");
    checkOptionsShape(readRaw(gDir / name), next);
    check(sameOptions(game::loadOptions(name), next), "the saved options read back other values");
  } else {
    game::WorldRecords a = game::loadWorldRecords(name), b = game::loadWorldRecords(name);
    check(sameRecords(a, b), "two reads of the records differ");
    for (const auto& r : a)
      check((r.PN == 0 || r.PN == 1) && r.S >= 0 && r.S <= 3 && r.P >= 0, "a record out of range");
    if (!damaged) {
      json d = json::parse(content);
      for (size_t i = 0; i < 25; ++i)
        check(a[i].PN == d[i]["PN"].get<double>() && a[i].S == d[i]["S"].get<double>() &&
                  a[i].P == d[i]["P"].get<double>(),
              "a whole records file read other values");
    }
    game::WorldRecords next = a;
    if (pick & 2) next[(pick >> 2) % 25] = {1, (pick >> 4) % 4, 10000 + 100 * pick};
    check(game::saveWorldRecords(name, next), "saving the records failed");
    checkRecordsShape(readRaw(gDir / name), next);
    check(sameRecords(game::loadWorldRecords(name), next), "the saved records read back other values");
  }

  const fs::path bad = gDir / (name + ".bad");
  check(fs::exists(bad) == damaged, damaged ? "a damaged file was not kept as .bad"
                                            : "a whole file was kept as .bad");
  if (damaged) check(readRaw(bad) == content, "the .bad copy differs from the damaged file");
  for (auto& e : fs::directory_iterator(gDir)) {
    std::string f = e.path().filename().string();
    check(f == name || f == name + ".bad", "a stray file was left: " + f);
  }
  return 0;
}
