// The level definitions as JSON, for --dump-levels and the level tools.
#include "game/levels/DumpLevels.h"

namespace game {

namespace {
// Whole values print as whole numbers, as the level tables give them.
nlohmann::json num(float v) {
  if (v == static_cast<float>(static_cast<long>(v))) return static_cast<long>(v);
  return v;
}
}  // namespace

nlohmann::json levelDefinitionJson(const LevelDefinition& d) {
  nlohmann::json j = {
      {"worldNumber", d.worldNumber}, {"levelNumber", d.levelNumber},
      {"terrainX", num(d.terrainX)},       {"terrainY", num(d.terrainY)},
      {"terrainWidth", num(d.terrainWidth)}, {"terrainHeight", num(d.terrainHeight)},
      {"ballStartX", num(d.ballStartX)},   {"ballStartY", num(d.ballStartY)},
      {"holeX", num(d.holeX)},             {"holeY", num(d.holeY)},
      {"star1X", num(d.star1X)},           {"star1Y", num(d.star1Y)},
      {"star2X", num(d.star2X)},           {"star2Y", num(d.star2Y)},
      {"star3X", num(d.star3X)},           {"star3Y", num(d.star3Y)},
  };
  if (!d.trampolines.empty()) {
    nlohmann::json list = nlohmann::json::array();
    for (const TrampolinePlacement& t : d.trampolines)
      list.push_back({{"x", num(t.x)}, {"y", num(t.y)}, {"rotation", num(t.rotation)}, {"bounce", num(t.bounce)},
                      {"friction", num(t.friction)}, {"width", num(t.width)}});
    j["trampolines"] = list;
  }
  if (d.cannon) {
    const CannonPlacement& c = *d.cannon;
    j["cannonX"] = num(c.cannonX);
    j["cannonY"] = num(c.cannonY);
    j["cannonMinAngle"] = num(c.cannonMinAngle);
    j["cannonMaxAngle"] = num(c.cannonMaxAngle);
    j["cannonFirstSweep"] = c.cannonFirstSweep == Sweep::Clockwise ? "clockwise" : "anticlockwise";
    j["cannonSweepStep"] = num(c.cannonSweepStep);
    j["cannonStartRotation"] = num(c.cannonStartRotation);
    j["cannonSpeed"] = num(c.cannonSpeed);
    j["cannonFireClick"] = c.cannonFireClick;
  }
  if (d.teleporter) {
    j["teleporterInX"] = num(d.teleporter->teleporterInX);
    j["teleporterInY"] = num(d.teleporter->teleporterInY);
    j["teleporterOutX"] = num(d.teleporter->teleporterOutX);
    j["teleporterOutY"] = num(d.teleporter->teleporterOutY);
  }
  if (d.levelTitleColour)
    j["levelTitleColour"] = {d.levelTitleColour->r, d.levelTitleColour->g, d.levelTitleColour->b};
  return j;
}

nlohmann::json allLevelsJson() {
  nlohmann::json all = nlohmann::json::object();
  for (int w = 1; w <= 4; ++w)
    for (const LevelDefinition& d : worldLevels(w))
      all[levelSceneName(d.worldNumber, d.levelNumber)] = levelDefinitionJson(d);
  return all;
}

std::string dumpLevels() { return allLevelsJson().dump(2) + "\n"; }

}  // namespace game
