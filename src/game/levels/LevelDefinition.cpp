// Scene names of the levels and the look-up of level and world definitions.
#include "game/levels/LevelDefinition.h"

#include <charconv>
#include <string_view>

#include "game/levels/WorldLevels.h"

namespace game {

std::string levelSceneName(int world, int level) {
  return "mundo" + std::to_string(world) + ".lvls.lvl" + std::to_string(level);
}

namespace {

// A decimal number without sign or leading zeros, filling the whole text.
bool parseNumber(std::string_view text, int* out) {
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
  if (s.substr(0, head.size()) != head) return false;
  s.remove_prefix(head.size());
  const auto at = s.find(middle);
  if (at == std::string_view::npos) return false;
  int w = 0, n = 0;
  if (!parseNumber(s.substr(0, at), &w) || !parseNumber(s.substr(at + middle.size()), &n))
    return false;
  if (world) *world = w;
  if (level) *level = n;
  return true;
}

const std::vector<LevelDefinition>& worldLevels(int world) {
  static const std::vector<LevelDefinition> none;
  switch (world) {
    case 1: return world1LevelTable();
    case 2: return world2LevelTable();
    case 3: return world3LevelTable();
    case 4: return world4LevelTable();
    default: return none;
  }
}

const LevelDefinition* findLevel(int world, int level) {
  for (const LevelDefinition& d : worldLevels(world))
    if (d.levelNumber == level) return &d;
  return nullptr;
}

}  // namespace game
