// The game executable: reads the command line and the input script, makes the runtime,
// starts the game and runs it.
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "demo/DemoScene.h"
#include "engine/Runtime.h"
#include "game/FontTable.h"
#include "game/app/CommandLine.h"
#include "game/app/GameName.h"
#include "game/app/Startup.h"
#include "game/levels/DumpLevels.h"
#include "game/levels/LevelData.h"

int main(int argc, char** argv) {
  engine::setLogName(game::kLogName);
  std::string error;
  auto parsed = game::parseCommandLine(argc, argv, &error);
  if (!parsed) {
    std::fprintf(stderr, "inkhole: %s\n\n%s", error.c_str(), game::usageText().c_str());
    return 2;
  }
  const game::CommandLine& cl = *parsed;
  if (cl.help) {
    std::fputs(game::usageText().c_str(), stdout);
    return 0;
  }
  // The worlds and levels are read and checked before anything runs: no level is ever built
  // from bad data.
  if (!game::loadGameData(game::runtimeConfig(cl).assetsDir, &error)) {
    std::fprintf(stderr, "inkhole: cannot start: %s\n", error.c_str());
    return 1;
  }
  if (cl.dumpLevels) {  // every level definition read, as one JSON document
    std::fputs(game::dumpLevels().c_str(), stdout);
    return 0;
  }
  std::vector<game::InputCommand> script;
  if (!cl.inputPath.empty()) {
    std::ifstream in(cl.inputPath, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "inkhole: cannot read the input script %s\n", cl.inputPath.c_str());
      return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto commands = game::parseInputScript(text.str(), &error);
    if (!commands) {
      std::fprintf(stderr, "inkhole: %s: %s\n", cl.inputPath.c_str(), error.c_str());
      return 2;
    }
    script = std::move(*commands);
  }

  engine::Runtime rt(game::runtimeConfig(cl));
  if (!cl.tracePath.empty() && !rt.trace().isOpen()) {
    std::fprintf(stderr, "inkhole: cannot write the trace file %s\n", cl.tracePath.c_str());
    return 2;
  }
  if (!game::registerFonts()) engine::logWarning("some of the game's fonts are missing");
  game::registerScenes();
  rt.scenes().registerScene("demo", [] { return std::make_unique<demo::DemoScene>(); });
  if (!cl.startScene.empty() && !rt.scenes().canMake(cl.startScene)) {
    std::fprintf(stderr, "inkhole: --start: there is no scene \"%s\"; the scenes are %s\n",
                 cl.startScene.c_str(), game::sceneNamesText().c_str());
    return 2;
  }
  game::startGame(game::StartOptions{cl.startScene, cl.socialUrl});
  return game::runInput(rt, cl, script);
}
