// The game's command line: its options, the input script, and the headless run they
// describe (touches delivered in order on the next frame, --frames, screenshots).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Runtime.h"
#include "game/app/CommandLine.h"

using namespace engine;

namespace {

// The folder name joins `what`, the running test's name and the process id, so tests running at
// the same time in separate processes do not share one. current_test_info() is null outside a
// running test, so this may be called from a test body but not from a global's initializer. Two
// calls with the same `what` in one test give the same folder, which create_directories accepts.
std::filesystem::path tempDir(const std::string& what) {
  auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  auto dir = std::filesystem::temp_directory_path() /
             ("inkhole-cli-" + what + "-" + info->name() + "-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  return dir;
}

// Puts a program name in front, as argv[0] would be, so a case lists its options alone. The array
// has no closing null pointer: the count passed with it is what bounds it.
std::optional<game::CommandLine> parse(std::vector<const char*> args, std::string* error = nullptr) {
  args.insert(args.begin(), "inkhole");
  return game::parseCommandLine(static_cast<int>(args.size()), args.data(), error);
}

// Values come in both forms here, as the next word ("--frames 120") and after an equals sign
// ("--trace=t.jsonl").
TEST(CommandLine, ReadsEveryOption) {
  auto cl = parse({"--headless", "--frames", "120", "--input", "in.txt", "--trace=t.jsonl", "--screenshot",
                   "30:a.png", "--screenshot", "0:b:c.png", "--data-dir", "/tmp/d", "--screen", "750x1334",
                   "--start", "mundo1.lvls.lvl3", "--assets", "/a", "--social-url", "https://example.org/x",
                   "--dump-levels", "--frame-times", "ft.tsv"});
  ASSERT_TRUE(cl);
  EXPECT_EQ(cl->frameTimesPath, "ft.tsv");
  EXPECT_TRUE(cl->headless);
  EXPECT_EQ(cl->frames, 120);
  EXPECT_EQ(cl->inputPath, "in.txt");
  EXPECT_EQ(cl->tracePath, "t.jsonl");
  // The pairs keep the order of the command line, 30 before 0, and are not sorted by frame. A
  // value splits at its first colon: "0:b:c.png" is frame 0 and the file "b:c.png".
  EXPECT_EQ(cl->screenshots, (std::vector<std::pair<long, std::string>>{{30, "a.png"}, {0, "b:c.png"}}));
  EXPECT_EQ(cl->dataDir, "/tmp/d");
  EXPECT_EQ(cl->screenWidth, 750);
  EXPECT_EQ(cl->screenHeight, 1334);
  EXPECT_EQ(cl->startScene, "mundo1.lvls.lvl3");
  EXPECT_EQ(cl->assetsDir, "/a");
  EXPECT_EQ(cl->socialUrl, "https://example.org/x");
  EXPECT_TRUE(cl->dumpLevels);
  auto plain = parse({});
  ASSERT_TRUE(plain);
  EXPECT_FALSE(plain->headless);
  EXPECT_FALSE(plain->frames);
  EXPECT_FALSE(plain->dumpLevels);
}

// Each case looks for a fragment of the message, so the wording around it may change. "12x" pins
// that the whole value must be a number, not just its beginning.
TEST(CommandLine, RefusesBadOptionsSayingWhy) {
  struct Case {
    std::vector<const char*> args;
    const char* says;
  };
  const Case cases[] = {
      {{"--fast"}, "unknown option --fast"},
      {{"--frames"}, "needs a value"},
      {{"--frames", "ten"}, "--frames"},
      {{"--frames", "-3"}, "--frames"},
      {{"--frames", "12x"}, "--frames"},
      {{"--screenshot", "a.png"}, "FRAME:FILE"},
      {{"--screenshot", "5:"}, "FRAME:FILE"},
      {{"--screen", "640"}, "--screen"},
      {{"--screen", "0x960"}, "--screen"},
      {{"--start", ""}, "scene name"},
      {{"--headless=yes"}, "takes no value"},
      {{"--dump-levels=all"}, "takes no value"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(parse(c.args, &error)) << c.args[0];
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

TEST(InputScript, ReadsCommandsCommentsAndBlankLines) {
  auto script = game::parseInputScript(
      "# a tap\n\nbegan 320 560.5\n  moved 321 -4   # into the bar above\nended 321 561\n"
      "wait 3\ncancelled 1 2\nsuspend\nscreenshot out.png\nwait 0\n",
      nullptr);
  ASSERT_TRUE(script);
  using K = game::InputCommand::Kind;
  // An ASSERT, since the indexing below would read past the end of a shorter list.
  ASSERT_EQ(script->size(), 8u);
  EXPECT_EQ((*script)[0].kind, K::Began);
  EXPECT_EQ((*script)[0].y, 560.5f);
  EXPECT_EQ((*script)[0].line, 3);
  EXPECT_EQ((*script)[1].kind, K::Moved);
  // A negative coordinate is accepted, and both the indent before the command and the comment
  // after it are dropped.
  EXPECT_EQ((*script)[1].y, -4.f);
  EXPECT_EQ((*script)[3].kind, K::Wait);
  EXPECT_EQ((*script)[3].frames, 3);
  EXPECT_EQ((*script)[4].kind, K::Cancelled);
  EXPECT_EQ((*script)[5].kind, K::Suspend);
  EXPECT_EQ((*script)[6].file, "out.png");
}

// The first case has a good line before the bad one, so the 2 in its message shows that lines are
// counted rather than always reported as 1. "suspend now" shows that surplus words are refused,
// not ignored.
TEST(InputScript, RefusesBadLinesWithTheirNumber) {
  struct Case {
    const char* text;
    const char* says;
  };
  const Case cases[] = {
      {"wait 2\nbegan 10\n", "line 2: began wants X Y"},
      {"began 1 2 3", "line 1: began wants X Y"},
      {"moved a b", "line 1: moved wants X Y"},
      {"wait -1", "line 1: wait"},
      {"wait 1.5", "line 1: wait"},
      {"jump 1 2", "line 1: unknown command \"jump\""},
      {"suspend now", "line 1: suspend"},
      {"screenshot", "line 1: screenshot"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(game::parseInputScript(c.text, &error)) << c.text;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " -> " << error;
  }
}

// A scene that notes the frame of every touch it gets.
class TouchNotes : public Scene {
 public:
  // Keeps a reference to the caller's list, so that list has to outlive the scene.
  explicit TouchNotes(std::vector<std::string>& notes) : notes_(notes) {}
  void create() override {
    auto box = RectShape::make(&view(), 320, 480, 640, 960);
    box->fill = Color::rgb255(200, 30, 30);
    box->setTouchHandler([this](const TouchEvent& e) {
      // Notes the frame in which the touch is delivered, which can be later than the one in which
      // the script issued it.
      notes_.push_back(std::to_string(rt().frameNumber()) + " " + toString(e.phase));
      return true;
    });
  }

 private:
  std::vector<std::string>& notes_;
};

// One run of the game's input loop in its own folder. Build it inside a test body, because the
// initializer of `dir` asks for the current test's name. `notes` is declared before `rt`, so it
// outlives the scene and the listener that write to it.
struct HarnessRun {
  std::filesystem::path dir = tempDir("harness");
  std::vector<std::string> notes;
  int suspends = 0;
  std::unique_ptr<Runtime> rt;
  int status = -1;

  // The ASSERT macros need a function returning void, so the outcome is left in `status`, which
  // keeps its -1 if the run stops early.
  void run(std::vector<const char*> args, const std::string& script) {
    auto cl = parse(args);
    ASSERT_TRUE(cl);
    cl->dataDir = (dir / "data").string();
    // Relative picture names are moved into the run's folder, here and for the script's own files
    // below. Other paths, such as that of --frame-times, are not touched, so a test has to pass
    // them whole.
    for (auto& [frame, file] : cl->screenshots) file = (dir / file).string();
    auto commands = game::parseInputScript(script, nullptr);
    ASSERT_TRUE(commands);
    for (auto& c : *commands)
      if (!c.file.empty()) c.file = (dir / c.file).string();
    // The configuration is made from the command line as it stands now, so the data directory has
    // to be replaced before this.
    rt = std::make_unique<Runtime>(game::runtimeConfig(*cl));
    rt->scenes().registerScene("notes", [this] { return std::make_unique<TouchNotes>(notes); });
    // Suspends go into the same list as the touches, so one comparison checks their order relative
    // to each other.
    rt->system().addListener([this](SystemEventType t) {
      if (t == SystemEventType::ApplicationSuspend) notes.push_back(std::to_string(rt->frameNumber()) + " suspend");
    });
    rt->scenes().gotoScene("notes");
    status = game::runInput(*rt, *cl, *commands);
  }
  // The runtime goes first, so that whatever it still writes or holds open is finished before the
  // folder is deleted.
  ~HarnessRun() {
    rt.reset();
    std::filesystem::remove_all(dir);
  }
};

TEST(Harness, TheScriptRunsInOrderAndTouchesArriveOnTheNextFrame) {
  HarnessRun h;
  h.run({"--headless"}, "wait 2\nbegan 100 100\nmoved 110 100\nwait 1\nended 110 100\nsuspend\nwait 1\n"
                        "screenshot here.png\n");
  EXPECT_EQ(h.status, 0);
  EXPECT_EQ(h.rt->frameNumber(), 4);  // a headless run ends with its script
  // "wait 2" runs frames 1 and 2. `began` and `moved` then queue up and both arrive in frame 3,
  // run by "wait 1". `ended` arrives in frame 4, run by the last wait, and so does the suspend,
  // after it.
  EXPECT_EQ((std::vector<std::string>{"3 began", "3 moved", "4 ended", "4 suspend"}), h.notes);
  EXPECT_TRUE(std::filesystem::exists(h.dir / "here.png"));
}

TEST(Harness, FramesBoundTheRunAndScreenshotsComeAtTheirFrames) {
  struct Case {
    std::vector<const char*> args;
    const char* script;
    long lastFrame;
    int status;
    std::vector<const char*> pictures;
  };
  const Case cases[] = {
      // --frames cuts a long script short...
      {{"--headless", "--frames", "30"}, "wait 100\nbegan 5 5\n", 30, 0, {}},
      // ...and runs on after a short one.
      {{"--headless", "--frames", "12"}, "wait 2\n", 12, 0, {}},
      // Without --frames the run goes on to the last screenshot; frame 0 is before any frame.
      {{"--headless", "--screenshot", "0:zero.png", "--screenshot", "7:seven.png"}, "", 7, 0,
       {"zero.png", "seven.png"}},
      // A screenshot the run never reaches is an error.
      {{"--headless", "--frames", "5", "--screenshot", "9:late.png"}, "", 5, 1, {}},
  };
  for (const Case& c : cases) {
    // A new run for each case, destroyed at the end of the pass: the folder name is the same for
    // all cases of this test, so pictures of one case must be gone before the next looks for its
    // own.
    HarnessRun h;
    h.run(c.args, c.script);
    SCOPED_TRACE(c.args.size() > 1 ? c.args[1] : "");
    EXPECT_EQ(h.rt->frameNumber(), c.lastFrame);
    EXPECT_EQ(h.status, c.status);
    for (const char* p : c.pictures) EXPECT_TRUE(std::filesystem::exists(h.dir / p)) << p;
  }
}

TEST(Harness, FrameTimesGiveEveryFrameItsSceneAndCosts) {
  HarnessRun h;
  // An absolute path, since run() does not move this one into its folder. The string is a named
  // variable because its c_str() has to stay valid during the run.
  const std::string file = (h.dir / "times.tsv").string();
  h.run({"--headless", "--frames", "6", "--frame-times", file.c_str()}, "");
  EXPECT_EQ(h.status, 0);
  h.rt.reset();  // the file is complete once the run is over
  std::ifstream in(file);
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_EQ(line, "frame\tscene\tupdate_ms\tdraw_ms");
  int frames = 0;
  while (std::getline(in, line)) {
    ++frames;
    std::istringstream cols(line);
    long frame = 0;
    std::string scene;
    // Extraction at the end of a line leaves its target unchanged, so a missing column keeps the
    // -1 and fails the checks below. Zero passes, as a frame may cost less than the file's
    // precision shows.
    double update = -1, draw = -1;
    cols >> frame >> scene >> update >> draw;
    // `frames` was already raised for this line, so the rows must be numbered 1, 2, 3 and so on
    // without a gap.
    EXPECT_EQ(frame, frames) << line;
    EXPECT_EQ(scene, "notes") << line;
    EXPECT_GE(update, 0) << line;
    EXPECT_GE(draw, 0) << line;
  }
  EXPECT_EQ(frames, 6);
}

}  // namespace
