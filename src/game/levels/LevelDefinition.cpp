// Scene names of the levels, and the one JSON form of a level's and a world's fields.
#include "game/levels/LevelDefinition.h"

#include <charconv>
#include <cmath>
#include <set>
#include <string_view>

#include <nlohmann/json.hpp>

namespace game {

using nlohmann::json;

std::string levelSceneName(int world, int level) {
  // World 2, level 7 gives "mundo2.lvls.lvl7", the form parseLevelSceneName takes apart again.
  return gridSceneName(world) + ".lvls.lvl" + std::to_string(level);
}

std::string gridSceneName(int world) { return "mundo" + std::to_string(world); }

std::string terrainPicturePath(int world, int level) {
  return gridSceneName(world) + "/objects/lvl" + std::to_string(level) + ".png";
}

namespace {

// A decimal number without sign or leading zeros, filling the whole text.
bool parseNumber(std::string_view text, int* out) {
  // Four digits at most, so the value stays within 9999 and cannot overflow. "0" passes but "07"
  // does not: each number has one spelling, and two different names can never mean the same level.
  if (text.empty() || text.size() > 4 || (text.size() > 1 && text[0] == '0')) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  int value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size()) return false;
  *out = value;
  return true;
}

}  // namespace

bool parseLevelSceneName(const std::string& name, int* world, int* level) {
  std::string_view s(name);
  constexpr std::string_view head = "mundo";
  constexpr std::string_view middle = ".lvls.lvl";
  // A name shorter than the head gives a shorter piece here, which simply compares unequal.
  if (s.substr(0, head.size()) != head) return false;
  s.remove_prefix(head.size());
  // For "mundo1.lvls.lvl12" the head is already gone, leaving "1.lvls.lvl12"; the middle is found
  // at 1, so "1" is the world and "12" the level. Anything after the last digit makes the second
  // number fail.
  const auto at = s.find(middle);
  if (at == std::string_view::npos) return false;
  int w = 0, n = 0;
  if (!parseNumber(s.substr(0, at), &w) || !parseNumber(s.substr(at + middle.size()), &n))
    return false;
  // Written only once both numbers are good, so a refused name leaves the caller's values alone.
  // Either pointer may be null.
  if (world) *world = w;
  if (level) *level = n;
  return true;
}

namespace {

// ---- The field lists: every number field of a level, its pads, cannon and pair, by name.

template <class T>
struct NumberField {
  const char* name;
  // A pointer to member lets one table serve reading, writing and the check of names, through
  // from.*f.member and into.*f.member.
  float T::*member;
};

// A row here makes the field required by from_json, written by to_json and accepted as a known
// name, all at once. The name must match the data files exactly.
constexpr NumberField<LevelDefinition> kLevelNumbers[] = {
    {"terrainX", &LevelDefinition::terrainX},     {"terrainY", &LevelDefinition::terrainY},
    {"ballStartX", &LevelDefinition::ballStartX}, {"ballStartY", &LevelDefinition::ballStartY},
    {"holeX", &LevelDefinition::holeX},           {"holeY", &LevelDefinition::holeY},
    {"star1X", &LevelDefinition::star1X},         {"star1Y", &LevelDefinition::star1Y},
    {"star2X", &LevelDefinition::star2X},         {"star2Y", &LevelDefinition::star2Y},
    {"star3X", &LevelDefinition::star3X},         {"star3Y", &LevelDefinition::star3Y},
};
// The box of the terrain picture, taken when given (the level files leave it to the terrain).
constexpr NumberField<LevelDefinition> kTerrainBox[] = {
    {"terrainWidth", &LevelDefinition::terrainWidth},
    {"terrainHeight", &LevelDefinition::terrainHeight},
};
constexpr NumberField<TrampolinePlacement> kPadNumbers[] = {
    {"x", &TrampolinePlacement::x},           {"y", &TrampolinePlacement::y},
    {"rotation", &TrampolinePlacement::rotation}, {"bounce", &TrampolinePlacement::bounce},
    {"friction", &TrampolinePlacement::friction}, {"width", &TrampolinePlacement::width},
};
// These stand directly in the level's object, not in an object of their own, so the cannon's
// presence has to be worked out from its field names.
constexpr NumberField<CannonPlacement> kCannonNumbers[] = {
    {"cannonX", &CannonPlacement::cannonX},
    {"cannonY", &CannonPlacement::cannonY},
    {"cannonMinAngle", &CannonPlacement::cannonMinAngle},
    {"cannonMaxAngle", &CannonPlacement::cannonMaxAngle},
    {"cannonSweepStep", &CannonPlacement::cannonSweepStep},
    {"cannonStartRotation", &CannonPlacement::cannonStartRotation},
    {"cannonSpeed", &CannonPlacement::cannonSpeed},
};
// The sweep is a text and the click a flag, so neither fits the number table; reading, writing and
// the known names each mention them separately.
constexpr const char* kCannonSweep = "cannonFirstSweep";
constexpr const char* kCannonClick = "cannonFireClick";
constexpr NumberField<TeleporterPlacement> kTeleporterNumbers[] = {
    {"teleporterInX", &TeleporterPlacement::teleporterInX},
    {"teleporterInY", &TeleporterPlacement::teleporterInY},
    {"teleporterOutX", &TeleporterPlacement::teleporterOutX},
    {"teleporterOutY", &TeleporterPlacement::teleporterOutY},
};

// ---- Writing.

// Whole values print as whole numbers, as the level files give them.
json num(float v) {
  // 135.0 survives the trip through long and prints as 135; 13.5 becomes 13, differs, and stays a
  // fraction. Values that were read lie within a million either way, well inside long.
  if (v == static_cast<float>(static_cast<long>(v))) return static_cast<long>(v);
  return v;
}

template <class T, size_t N>
void putNumbers(json& j, const T& from, const NumberField<T> (&fields)[N]) {
  // N comes from the table's own size, so a longer table needs no change here.
  for (const auto& f : fields) j[f.name] = num(from.*f.member);
}

// Three plain numbers in braces become a JSON list, the [r, g, b] that rgbAt reads.
json rgbJson(const Rgb& c) { return {c.r, c.g, c.b}; }

json pictureJson(const PagePicture& p) {
  // Braced pairs that each begin with a text become an object, with the names pictureFrom expects.
  return {{"path", p.path}, {"width", num(p.width)}, {"height", num(p.height)},
          {"x", num(p.x)}, {"y", num(p.y)}};
}

// ---- Reading: every problem names the field; the reader adds the file and the level.

[[noreturn]] void bad(const std::string& field, const std::string& what) {
  throw LevelDataError(field + ": " + what);
}

void expectObject(const json& j, const std::string& where) {
  if (!j.is_object()) bad(where, "an object {...} is needed, found " + j.dump());
}

float numberAt(const json& j, const std::string& field) {
  // Must come before the lookup: on a const JSON object, [] with an absent name is undefined
  // behaviour. The other readers below keep the same order.
  if (!j.contains(field)) bad(field, "missing");
  const json& v = j[field];
  if (!v.is_number()) bad(field, "a number is needed, found " + v.dump());
  // Checked as a double before it is narrowed, so a huge value is refused and never reaches the
  // float. Whole and fractional numbers both pass.
  const double d = v.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > 1e6) bad(field, "out of range: " + v.dump());
  return static_cast<float>(d);
}

int wholeAt(const json& j, const std::string& field) {
  if (!j.contains(field)) bad(field, "missing");
  const json& v = j[field];
  // 12 passes but 12.0 does not, since the JSON reader keeps it as a fraction.
  if (!v.is_number_integer()) bad(field, "a whole number is needed, found " + v.dump());
  const long long n = v.get<long long>();
  // Checked in the wide type before narrowing to int. A number too large for long long turns
  // negative there and is refused as well. 0 passes, so a caller that counts from 1 checks that
  // itself.
  if (n < 0 || n > 100000) bad(field, "out of range: " + v.dump());
  return static_cast<int>(n);
}

bool flagAt(const json& j, const std::string& field) {
  if (!j.contains(field)) bad(field, "missing");
  if (!j[field].is_boolean()) bad(field, "true or false is needed, found " + j[field].dump());
  return j[field].get<bool>();
}

std::string textAt(const json& j, const std::string& field) {
  if (!j.contains(field)) bad(field, "missing");
  if (!j[field].is_string()) bad(field, "a text is needed, found " + j[field].dump());
  return j[field].get<std::string>();
}

Rgb rgbAt(const json& j, const std::string& field) {
  if (!j.contains(field)) bad(field, "missing");
  const json& v = j[field];
  if (!v.is_array() || v.size() != 3) bad(field, "[r, g, b] is needed, found " + v.dump());
  int c[3];
  for (int k = 0; k < 3; ++k) {
    // The type is tested first, so the range is only asked of whole numbers: [255, 0, 12] passes,
    // while [256, 0, 0] and [0.5, 0, 0] are refused.
    if (!v[k].is_number_integer() || v[k].get<long long>() < 0 || v[k].get<long long>() > 255)
      bad(field, "each of r, g, b is a whole number 0..255, found " + v.dump());
    c[k] = v[k].get<int>();
  }
  return {c[0], c[1], c[2]};
}

template <class T, size_t N>
void takeNumbers(const json& j, T& into, const NumberField<T> (&fields)[N], const std::string& prefix = "") {
  // Goes in table order and stops at the first bad field, with the earlier ones already set in the
  // target; callers therefore fill a local object.
  for (const auto& f : fields) {
    try {
      into.*f.member = numberAt(j, f.name);
    } catch (const LevelDataError& e) {
      // numberAt knows only the bare name, so the prefix adds the place: "x: missing" becomes
      // "trampolines[2].x: missing".
      throw LevelDataError(prefix + e.what());
    }
  }
}

// All of a gadget's fields or none: a level has the gadget when any of them is given.
template <size_t N, class T>
bool givesAny(const json& j, const NumberField<T> (&fields)[N], std::initializer_list<const char*> more = {}) {
  // A lone "cannonSpeed" is enough to say there is a cannon; takeNumbers then stops at "cannonX:
  // missing" instead of the half-given cannon being passed over.
  for (const auto& f : fields)
    if (j.contains(f.name)) return true;
  for (const char* m : more)
    if (j.contains(m)) return true;
  return false;
}

// A field the definition does not have is a slip (a misspelt name would otherwise be a 0).
void refuseUnknown(const json& j, const std::set<std::string>& known, const std::string& prefix) {
  // The value must already be known to be an object, as only objects have keys to ask for; each
  // caller checks that first.
  for (auto it = j.begin(); it != j.end(); ++it)
    if (!known.count(it.key())) bad(prefix + it.key(), "not a field of its own");
}

template <class T, size_t N>
void addNames(std::set<std::string>& names, const NumberField<T> (&fields)[N]) {
  for (const auto& f : fields) names.insert(f.name);
}

PagePicture pictureFrom(const json& p, const std::string& where) {
  expectObject(p, where);
  // Outside the try, because it is given the full place already; inside, the place would be put in
  // front twice.
  refuseUnknown(p, {"path", "width", "height", "x", "y"}, where + ".");
  try {
    // Braces evaluate from left to right, so with several bad fields the first in this order is
    // the one reported. The order must also match PagePicture's members.
    return {textAt(p, "path"), numberAt(p, "width"), numberAt(p, "height"), numberAt(p, "x"), numberAt(p, "y")};
  } catch (const LevelDataError& e) {
    throw LevelDataError(where + "." + e.what());
  }
}

std::string colourFrom(const json& c, const std::string& where) {
  // Anything but a text becomes an empty one, which fails the length test below, so a single
  // message covers every wrong form. The length is tested before the first character is looked at.
  const std::string text = c.is_string() ? c.get<std::string>() : "";
  if (text.size() != 7 || text[0] != '#' ||
      text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
    bad(where, "a colour \"#rrggbb\" is needed, found " + c.dump());
  // Kept as given, with upper or lower case untouched.
  return text;
}

}  // namespace

// The JSON library finds this by the argument's type, so converting a LevelDefinition to json
// calls it. Optional parts are written only when the level has them, and from_json takes their
// absence the same way.
void to_json(json& j, const LevelDefinition& d) {
  j = {{"worldNumber", d.worldNumber}, {"levelNumber", d.levelNumber}};
  putNumbers(j, d, kLevelNumbers);
  // Always written, while levelsFromJson refuses these two names in a level file; a dumped level
  // needs them removed before it can serve as one.
  putNumbers(j, d, kTerrainBox);
  if (!d.trampolines.empty()) {
    json list = json::array();
    for (const TrampolinePlacement& t : d.trampolines) {
      json pad = json::object();
      putNumbers(pad, t, kPadNumbers);
      list.push_back(pad);
    }
    j["trampolines"] = list;
  }
  if (d.cannon) {
    // Put straight into the level's object beside its other fields, where from_json looks for
    // them.
    putNumbers(j, *d.cannon, kCannonNumbers);
    j[kCannonSweep] = d.cannon->cannonFirstSweep == Sweep::Clockwise ? "clockwise" : "anticlockwise";
    j[kCannonClick] = d.cannon->cannonFireClick;
  }
  if (d.teleporter) putNumbers(j, *d.teleporter, kTeleporterNumbers);
  if (d.levelTitleColour) j["levelTitleColour"] = rgbJson(*d.levelTitleColour);
}

// Called by the JSON library for get<LevelDefinition>(). Names are checked first, then the values
// are read into a local level, which replaces d only at the end: a throw leaves d as it was.
void from_json(const json& j, LevelDefinition& d) {
  expectObject(j, "the level");
  // The names the number tables do not hold; a new field outside the tables must be added here, or
  // every level giving it is refused.
  std::set<std::string> known{"worldNumber", "levelNumber", "trampolines", kCannonSweep, kCannonClick,
                              "levelTitleColour"};
  addNames(known, kLevelNumbers);
  addNames(known, kTerrainBox);
  addNames(known, kCannonNumbers);
  addNames(known, kTeleporterNumbers);
  refuseUnknown(j, known, "");

  LevelDefinition out;
  out.worldNumber = wholeAt(j, "worldNumber");
  out.levelNumber = wholeAt(j, "levelNumber");
  // wholeAt lets 0 through, so the lower bound is set here.
  if (out.worldNumber < 1) bad("worldNumber", "worlds are numbered from 1");
  if (out.levelNumber < 1) bad("levelNumber", "levels are numbered from 1");
  takeNumbers(j, out, kLevelNumbers);
  // Optional, unlike the other numbers: without them the members keep their defaults until
  // takeTerrainBoxes fills them in.
  for (const auto& f : kTerrainBox)
    if (j.contains(f.name)) out.*f.member = numberAt(j, f.name);

  if (j.contains("trampolines")) {
    const json& pads = j["trampolines"];
    if (!pads.is_array()) bad("trampolines", "a list [{...}, ...] is needed, found " + pads.dump());
    // An empty list is accepted and means the same as no list; to_json then leaves the field out.
    // List order is kept, and the pads' object names follow from it.
    for (size_t k = 0; k < pads.size(); ++k) {
      const std::string at = "trampolines[" + std::to_string(k) + "].";
      // The place ends in a dot for field names, as in "trampolines[0].width"; the dot is cut when
      // the pad itself is at fault.
      if (!pads[k].is_object()) bad(at.substr(0, at.size() - 1), "an object {...} is needed, found " + pads[k].dump());
      std::set<std::string> padNames;
      addNames(padNames, kPadNumbers);
      refuseUnknown(pads[k], padNames, at);
      TrampolinePlacement t;
      takeNumbers(pads[k], t, kPadNumbers, at);
      if (t.width <= 0) bad(at + "width", "a pad is wider than 0");
      out.trampolines.push_back(t);
    }
  }

  // The sweep and the click count too, so either of them alone also calls for the complete cannon.
  if (givesAny(j, kCannonNumbers, {kCannonSweep, kCannonClick})) {
    CannonPlacement c;
    takeNumbers(j, c, kCannonNumbers);
    const std::string sweep = textAt(j, kCannonSweep);
    if (sweep == "clockwise")
      c.cannonFirstSweep = Sweep::Clockwise;
    else if (sweep == "anticlockwise")
      c.cannonFirstSweep = Sweep::Anticlockwise;
    else
      bad(kCannonSweep, "\"clockwise\" or \"anticlockwise\" is needed, found \"" + sweep + "\"");
    c.cannonFireClick = flagAt(j, kCannonClick);
    // A swing that cannot reach its bounds would never turn back.
    if (c.cannonSweepStep <= 0) bad("cannonSweepStep", "the cannon turns by more than 0 a frame");
    // Equal bounds pass; only a minimum above the maximum is refused.
    if (c.cannonMinAngle > c.cannonMaxAngle) bad("cannonMinAngle", "above cannonMaxAngle");
    out.cannon = c;
  }
  // The entry and the exit come together: one coordinate given makes all four required.
  if (givesAny(j, kTeleporterNumbers)) {
    TeleporterPlacement t;
    takeNumbers(j, t, kTeleporterNumbers);
    out.teleporter = t;
  }
  if (j.contains("levelTitleColour")) out.levelTitleColour = rgbAt(j, "levelTitleColour");
  d = std::move(out);
}

// Every field is written, with no optional ones, because from_json requires each of them.
void to_json(json& j, const WorldDefinition& d) {
  json pages = json::array();
  for (const PagePicture& p : d.tutorialPageImages) pages.push_back(pictureJson(p));
  const TerrainLook& t = d.terrainLook;
  j = {{"worldNumber", d.worldNumber},
       {"levelTitleColour", rgbJson(d.levelTitleColour)},
       {"labelTint", rgbJson(d.labelTint)},
       {"music", d.music},
       {"tutorialPanelImage", pictureJson(d.tutorialPanelImage)},
       {"tutorialPageImages", pages},
       {"frameAtCreate", d.frameAtCreate},
       {"unlockStars", d.unlockStars},
       {"terrainLook",
        {{"rockTop", t.rockTop}, {"rockBottom", t.rockBottom}, {"speck", t.speck}, {"edge", t.edge}, {"band", t.band}}}};
}

void from_json(const json& j, WorldDefinition& d) {
  expectObject(j, "the world");
  refuseUnknown(j, {"worldNumber", "levelTitleColour", "labelTint", "music", "tutorialPanelImage",
                    "tutorialPageImages", "frameAtCreate", "unlockStars", "terrainLook"}, "");
  // Filled apart from d, as for a level, so a bad world leaves d unchanged.
  WorldDefinition out;
  out.worldNumber = wholeAt(j, "worldNumber");
  out.levelTitleColour = rgbAt(j, "levelTitleColour");
  out.labelTint = rgbAt(j, "labelTint");
  out.music = textAt(j, "music");
  // Checked here because pictureFrom is handed the value, not its name, and the lookup needs the
  // name to be present.
  if (!j.contains("tutorialPanelImage")) bad("tutorialPanelImage", "missing");
  out.tutorialPanelImage = pictureFrom(j["tutorialPanelImage"], "tutorialPanelImage");
  if (!j.contains("tutorialPageImages")) bad("tutorialPageImages", "missing");
  const json& pages = j["tutorialPageImages"];
  if (!pages.is_array()) bad("tutorialPageImages", "a list [{...}, ...] is needed, found " + pages.dump());
  // The index goes into the message, as in "tutorialPageImages[1].width: missing". An empty list
  // is accepted and gives a world without page pictures.
  for (size_t k = 0; k < pages.size(); ++k)
    out.tutorialPageImages.push_back(pictureFrom(pages[k], "tutorialPageImages[" + std::to_string(k) + "]"));
  out.frameAtCreate = flagAt(j, "frameAtCreate");
  // 0 is allowed here; the value is held to 0..100000 by wholeAt.
  out.unlockStars = wholeAt(j, "unlockStars");
  if (!j.contains("terrainLook")) bad("terrainLook", "missing");
  const json& look = j["terrainLook"];
  expectObject(look, "terrainLook");
  refuseUnknown(look, {"rockTop", "rockBottom", "speck", "edge", "band"}, "terrainLook.");
  // All five are confirmed before any is looked up, since colourFrom takes a value and could not
  // report an absent name.
  for (const char* name : {"rockTop", "rockBottom", "speck", "edge", "band"})
    if (!look.contains(name)) bad(std::string("terrainLook.") + name, "missing");
  TerrainLook& t = out.terrainLook;
  t.rockTop = colourFrom(look["rockTop"], "terrainLook.rockTop");
  t.rockBottom = colourFrom(look["rockBottom"], "terrainLook.rockBottom");
  t.edge = colourFrom(look["edge"], "terrainLook.edge");
  t.band = colourFrom(look["band"], "terrainLook.band");
  const json& speck = look["speck"];
  // Exactly three, so the loop below stays within the list and sets each speck colour; a fourth
  // would otherwise be dropped unnoticed.
  if (!speck.is_array() || speck.size() != 3)
    bad("terrainLook.speck", "three colours are needed, found " + speck.dump());
  for (size_t k = 0; k < 3; ++k)
    t.speck[k] = colourFrom(speck[k], "terrainLook.speck[" + std::to_string(k) + "]");
  d = std::move(out);
}

}  // namespace game
