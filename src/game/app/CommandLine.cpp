// The game's command line, the input script and the run they describe. Uses the engine
// alone, so that the engine's tests can drive runs the way the executable does.
#include "game/app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <sstream>

#include "engine/Runtime.h"
#include "game/app/GameName.h"

namespace game {

namespace {

// The whole string must be the number. from_chars stops at the first character it can't use, so
// "12x" leaves end before the x and fails; an empty string, a leading space or "+", and a value
// too big for long fail too. *out is written only on success.
bool parseLong(const std::string& s, long* out) {
  long v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return false;
  *out = v;
  return true;
}

// Same whole-string rule as parseLong. from_chars ignores the locale, so the decimal mark is a
// point everywhere: "12.5" passes, while "12,5" stops at the comma and fails.
bool parseFloat(const std::string& s, float* out) {
  float v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return false;
  *out = v;
  return true;
}

}  // namespace

std::string usageText() {
  return "usage: inkhole [options]\n"
         "  --headless              no window and no sound; software rendering\n"
         "  --frames N              stop after N frames (30 per second)\n"
         "  --input FILE            replay an input script (touches, waits, suspends)\n"
         "  --trace FILE            write one JSON line per event that matters\n"
         "  --screenshot FRAME:FILE save a PNG after frame FRAME (may be repeated)\n"
         "  --frame-times FILE      write each frame's update and drawing time in ms\n"
         "  --data-dir DIR          documents directory for the save files\n"
         "  --screen WxH            screen size in device pixels (default 640x960)\n"
         "  --start SCENE           go straight to a scene (\"demo\": the engine demo)\n"
         "  --assets DIR            where the pictures, sounds and data are\n"
         "  --social-url URL        the address the social-page button opens\n"
         "  --dump-levels           print every level definition as JSON and exit\n"
         "  --help                  this text\n";
}

// Scans left to right and gives up at the first bad option. A repeated option overwrites its
// earlier value, except --screenshot, which adds to a list.
std::optional<CommandLine> parseCommandLine(int argc, const char* const* argv, std::string* error) {
  CommandLine cl;
  auto fail = [&](const std::string& why) -> std::optional<CommandLine> {
    if (error) *error = why;
    return std::nullopt;
  };
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    std::string value;
    // Tells "--input=" (an empty value was given) from "--input" (the value is the next argument);
    // value is empty in both cases.
    bool hasValue = false;
    // Splits at the first '=' only, so a value may hold more of them: "--input=a=b.txt" gives
    // "--input" and "a=b.txt".
    if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      hasValue = true;
    }
    // Without an inline value this steps i past the next argument, whatever it looks like:
    // "--frames --headless" takes "--headless" as the number, which parseLong then refuses.
    auto take = [&](std::string* out) {
      if (hasValue) {
        *out = value;
        return true;
      }
      if (i + 1 >= argc) return false;
      *out = argv[++i];
      return true;
    };
    // Parsing goes on after --help, so a bad option later in the line still fails the whole call.
    if (arg == "--headless" || arg == "--dump-levels" || arg == "--help" || arg == "-h") {
      if (hasValue) return fail(arg + " takes no value");
      (arg == "--headless" ? cl.headless : arg == "--dump-levels" ? cl.dumpLevels : cl.help) = true;
      continue;
    }
    std::string v;
    // Names are checked before a value is taken, so a mistyped last option is reported as unknown,
    // not as lacking a value. A new option needs its name here and a branch below; with the name
    // alone its value would be read and dropped.
    if (arg != "--frames" && arg != "--input" && arg != "--trace" && arg != "--screenshot" &&
        arg != "--frame-times" &&
        arg != "--data-dir" && arg != "--screen" && arg != "--start" && arg != "--assets" &&
        arg != "--social-url")
      return fail("unknown option " + arg);
    if (!take(&v)) return fail(arg + " needs a value");
    if (arg == "--frames") {
      long n = 0;
      if (!parseLong(v, &n) || n < 0) return fail("--frames wants a whole number of frames, not \"" + v + "\"");
      cl.frames = n;
    } else if (arg == "--input") {
      cl.inputPath = v;
    } else if (arg == "--trace") {
      cl.tracePath = v;
    } else if (arg == "--frame-times") {
      cl.frameTimesPath = v;
    } else if (arg == "--screenshot") {
      // The first colon ends the frame number, so the file name may contain others: "0:a:b.png" is
      // frame 0 and file "a:b.png". An empty file name is refused.
      auto colon = v.find(':');
      long frame = 0;
      if (colon == std::string::npos || !parseLong(v.substr(0, colon), &frame) || frame < 0 ||
          colon + 1 >= v.size())
        return fail("--screenshot wants FRAME:FILE, not \"" + v + "\"");
      cl.screenshots.emplace_back(frame, v.substr(colon + 1));
    } else if (arg == "--data-dir") {
      cl.dataDir = v;
    } else if (arg == "--screen") {
      // "640x960" splits at index 3 into 640 and 960. The range is checked while both are still
      // long, so the casts to int below can't overflow.
      auto x = v.find_first_of("xX");
      long w = 0, h = 0;
      if (x == std::string::npos || !parseLong(v.substr(0, x), &w) || !parseLong(v.substr(x + 1), &h) ||
          w < 16 || h < 16 || w > 16384 || h > 16384)
        return fail("--screen wants WIDTHxHEIGHT in pixels (16 to 16384), not \"" + v + "\"");
      cl.screenWidth = static_cast<int>(w);
      cl.screenHeight = static_cast<int>(h);
    } else if (arg == "--start") {
      if (v.empty()) return fail("--start needs a scene name");
      cl.startScene = v;
    } else if (arg == "--assets") {
      cl.assetsDir = v;
    } else if (arg == "--social-url") {
      cl.socialUrl = v;
    }
  }
  return cl;
}

std::optional<std::vector<InputCommand>> parseInputScript(const std::string& text, std::string* error) {
  std::vector<InputCommand> out;
  std::istringstream lines(text);
  std::string line;
  // Counts blank and comment lines too, so that the number in an error matches the one an editor
  // shows. fail reads it by reference and so reports the current line.
  int number = 0;
  auto fail = [&](const std::string& why) -> std::optional<std::vector<InputCommand>> {
    if (error) *error = "line " + std::to_string(number) + ": " + why;
    return std::nullopt;
  };
  while (std::getline(lines, line)) {
    ++number;
    // The comment is cut before the words are split, so a screenshot's file name can't contain
    // '#'.
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    if (words.empty()) continue;
    InputCommand c;
    c.line = number;
    const std::string& verb = words[0];
    if (verb == "began" || verb == "moved" || verb == "ended" || verb == "cancelled") {
      c.kind = verb == "began"   ? InputCommand::Kind::Began
               : verb == "moved" ? InputCommand::Kind::Moved
               : verb == "ended" ? InputCommand::Kind::Ended
                                 : InputCommand::Kind::Cancelled;
      // The exact word count makes a stray extra word an error instead of being ignored.
      if (words.size() != 3 || !parseFloat(words[1], &c.x) || !parseFloat(words[2], &c.y))
        return fail(verb + " wants X Y in content units");
    } else if (verb == "wait") {
      if (words.size() != 2 || !parseLong(words[1], &c.frames) || c.frames < 0)
        return fail("wait wants a whole number of frames");
      c.kind = InputCommand::Kind::Wait;
    } else if (verb == "suspend") {
      if (words.size() != 1) return fail("suspend takes nothing more");
      c.kind = InputCommand::Kind::Suspend;
    } else if (verb == "screenshot") {
      if (words.size() != 2) return fail("screenshot wants one file name (without spaces)");
      c.kind = InputCommand::Kind::Screenshot;
      c.file = words[1];
    } else {
      return fail("unknown command \"" + verb + "\"");
    }
    out.push_back(std::move(c));
  }
  return out;
}

engine::RuntimeConfig runtimeConfig(const CommandLine& cl) {
  engine::RuntimeConfig config;
  config.headless = cl.headless;
  config.render = true;
  // The width alone decides, because the parser sets both sizes together; at 0 the config keeps
  // its own default size.
  if (cl.screenWidth > 0) {
    config.screenWidth = cl.screenWidth;
    config.screenHeight = cl.screenHeight;
  }
  if (!cl.assetsDir.empty()) config.assetsDir = cl.assetsDir;
  config.dataDir = cl.dataDir;
  config.audio = cl.headless ? engine::Audio::Backend::Recording : engine::Audio::Backend::Device;
  config.tracePath = cl.tracePath;
  config.frameTimesPath = cl.frameTimesPath;
  config.title = kGameTitle;
  config.dataFolder = kDataFolder;
  return config;
}

int runInput(engine::Runtime& rt, const CommandLine& cl, const std::vector<InputCommand>& script) {
  // Screenshots of --screenshot, in frame order; frame 0 is the state before any frame.
  auto shots = cl.screenshots;
  // Stable, so that shots for the same frame are saved in command-line order.
  std::stable_sort(shots.begin(), shots.end(), [](auto& a, auto& b) { return a.first < b.first; });
  size_t nextShot = 0;
  bool allSaved = true;
  // Saves what is due up to the current frame. nextShot moves on even when a save fails, so no
  // shot is tried twice.
  auto takeDueShots = [&] {
    for (; nextShot < shots.size() && shots[nextShot].first <= rt.frameNumber(); ++nextShot)
      if (!rt.screenshot(shots[nextShot].second)) allSaved = false;
  };
  bool stopped = false;
  // A zero or negative n runs nothing, so callers may pass a plain difference of frame numbers.
  auto runFrames = [&](long n) {
    for (long i = 0; i < n && !stopped; ++i) {
      // Tested before each frame. With --frames 10, "wait 30" runs 10 frames and drops the rest of
      // the script; "wait 10" ends without setting stopped, so a screenshot command right after it
      // still runs.
      if (cl.frames && rt.frameNumber() >= *cl.frames) {
        stopped = true;
        break;
      }
      // One frame at a time, so that shots are taken on their own frame and a quit is noticed at
      // once.
      rt.run(1);
      takeDueShots();
      if (rt.quitRequested()) stopped = true;
    }
  };
  // Without this call a shot for frame 0 would be saved only after the first frame had run.
  takeDueShots();

  for (const InputCommand& c : script) {
    if (stopped) break;
    switch (c.kind) {
      case InputCommand::Kind::Began: rt.queueTouch(engine::TouchPhase::Began, c.x, c.y); break;
      case InputCommand::Kind::Moved: rt.queueTouch(engine::TouchPhase::Moved, c.x, c.y); break;
      case InputCommand::Kind::Ended: rt.queueTouch(engine::TouchPhase::Ended, c.x, c.y); break;
      case InputCommand::Kind::Cancelled: rt.queueTouch(engine::TouchPhase::Cancelled, c.x, c.y); break;
      case InputCommand::Kind::Wait: runFrames(c.frames); break;
      case InputCommand::Kind::Suspend: rt.queueSuspend(); break;
      case InputCommand::Kind::Screenshot:
        // Taken at once, so a touch queued just before it doesn't show yet; a wait between them
        // lets it act.
        if (!rt.screenshot(c.file)) allSaved = false;
        break;
    }
  }
  // Skipped when the limit or a quit has already ended the run.
  if (!stopped) {
    if (cl.frames) {
      // With --frames 100 and 40 frames already run by the script, 60 remain.
      runFrames(*cl.frames - rt.frameNumber());
    } else if (nextShot < shots.size()) {
      // No frame limit: run on to the last screenshot asked for.
      runFrames(shots.back().first - rt.frameNumber());
    }
    if (!rt.config().headless && !cl.frames)
      while (!stopped) runFrames(1);  // a window stays until it is closed
  }
  // Shots left over were never reached, as with --frames 50 and a shot at 80. Each is logged by
  // name and makes the exit status 1.
  for (; nextShot < shots.size(); ++nextShot) {
    engine::logError("the run ended at frame " + std::to_string(rt.frameNumber()) + ", before frame " +
                     std::to_string(shots[nextShot].first) + " of the screenshot " + shots[nextShot].second);
    allSaved = false;
  }
  if (!allSaved) {
    engine::logError("a screenshot could not be saved");
    return 1;
  }
  return 0;
}

}  // namespace game
