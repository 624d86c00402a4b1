// The game's command line and the input script of touches, waits and suspends.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Runtime.h"

namespace game {

struct CommandLine {
  bool headless = false;            ///< --headless: no window, software rendering, recorded audio
  std::optional<long> frames;       ///< --frames N: stop after N frames
  std::string inputPath;            ///< --input FILE: the input script
  std::string tracePath;            ///< --trace FILE: one JSON line per event
  std::string frameTimesPath;       ///< --frame-times FILE: each frame's update and drawing time
  std::vector<std::pair<long, std::string>> screenshots;  ///< --screenshot FRAME:FILE
  std::string dataDir;              ///< --data-dir DIR: the documents directory
  int screenWidth = 0, screenHeight = 0;  ///< --screen WxH (0: the default 640 x 960)
  std::string startScene;           ///< --start SCENE
  std::string assetsDir;            ///< --assets DIR (empty: the build tree's assets)
  std::string socialUrl;            ///< --social-url URL
  bool dumpLevels = false;          ///< --dump-levels: print the level definitions and exit
  bool help = false;                ///< --help
};

/// Parses the options; on a bad one returns nullopt and puts the reason in *error.
std::optional<CommandLine> parseCommandLine(int argc, const char* const* argv, std::string* error);
/// The usage text printed by --help and after a bad option.
std::string usageText();

/// One line of the input script.
struct InputCommand {
  enum class Kind { Began, Moved, Ended, Cancelled, Wait, Suspend, Screenshot } kind = Kind::Wait;
  float x = 0, y = 0;  ///< content units (touches)
  long frames = 0;     ///< wait
  std::string file;    ///< screenshot
  int line = 0;        ///< line number in the script, from 1
};

/// Parses an input script: one command per line, '#' starts a comment, blank lines are
/// skipped. On a bad line returns nullopt and puts "line N: reason" in *error.
std::optional<std::vector<InputCommand>> parseInputScript(const std::string& text, std::string* error);

/// The runtime's settings for these options: a window with the sound device, or headless
/// with the recording backend; the game's title and documents folder name.
engine::RuntimeConfig runtimeConfig(const CommandLine& cl);

/// Drives the runtime as the options and the script say: screenshots due at frame 0, the
/// script's commands in order (touches and suspends queued for the next frame, waits run
/// frames), then frames up to --frames, else up to the last --screenshot frame; a window
/// run without --frames goes on until the window is closed. --frames bounds the run also
/// in the middle of the script. Returns the exit status: 0, or 1 when a screenshot could
/// not be saved or its frame was never reached.
int runInput(engine::Runtime& rt, const CommandLine& cl, const std::vector<InputCommand>& script);

}  // namespace game
