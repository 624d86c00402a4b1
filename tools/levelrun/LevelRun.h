// One play of a level's solution through the game's own level scene, headless on the
// virtual clock: the scene, its gadgets and the engine that the game runs, driven by the
// touches a player makes. The replay test, the solver, the viewer and the input script of
// a solution all follow this one sequence, frame for frame:
//
//   1. the level scene, freshly made, is shown (the first time through the game's start-up,
//      as --start does);
//   2. while it shows its tutorial: a tap on the tutorial's button (began, ended, one frame
//      each), then 20 frames;
//   3. each stroke: began at its first point, moved to each further point, ended at its last,
//      one touch per frame;
//   4. Play: began, then ended on its button, one frame each (the frame of the release is
//      frame 0);
//   5. each tap: frames without touches up to frame F - 1, began in frame F, ended in F + 1;
//   6. frames until the capture or the end of the run.
#pragma once

#include <array>
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "Solution.h"
#include "engine/Runtime.h"
#include "game/play/LevelScene.h"

namespace levelrun {

/// Something that happened to the ball, with the frame (from Play's release) and where the
/// ball was then: "star1".."star3", "capture", and the gadgets' events ("trampoline",
/// "cannonCatch", "cannonLoaded", "cannonFire", "teleport").
struct Mark {
  int frame = 0;
  std::string event;
  engine::Vec2 at;
  std::string what;  ///< for "trampoline": the pad's name
};

struct RunResult {
  bool shown = false;     ///< the level scene came up (false: nothing else was run)
  bool captured = false;
  int stars = 0;          ///< stars taken before the capture (or by the end)
  std::array<bool, 3> starTaken{};
  int frames = 0;         ///< frames after Play's release until the capture, or the whole run
  std::array<float, 3> closestToStar{1e9f, 1e9f, 1e9f};  ///< ball centre to each star's place
  float closestToHole = 1e9f;  ///< ball centre to the hole once all three stars are taken
  std::vector<engine::Vec2> path;     ///< ball centre after each frame from frame 0 (when asked for)
  std::vector<Mark> marks;
  std::vector<Tap> taps;  ///< the taps delivered (the solution's, or those made by fireDelays)
  bool wins() const { return captured && stars == 3; }
};

struct RunOptions {
  int maxFrames = 30 * 25;  ///< frames after Play's release
  bool recordPath = false;
  /// For the solver: instead of the solution's taps, tap the cannon's centre this many
  /// frames (at least 1) after it is loaded, one entry per loading in turn; a loading with
  /// no entry left is not fired. The taps made are in RunResult::taps, so the solution
  /// {strokes, taps} replays the same run.
  std::vector<int> fireDelays;
  bool useFireDelays = false;
  /// For the solver: end the run early once nothing more can happen: the ball gone far off
  /// the screen, or at rest for a second with no tap still to come.
  bool stopWhenSettled = false;
  /// Called once the strokes are drawn, just before Play is pressed (the viewer's picture).
  std::function<void()> beforePlay;
  /// How each stroke is drawn, frame by frame: the points each frame delivers, the first
  /// frame's first point as "began" and every other point as "moved", then "ended" at the
  /// last point in a frame of its own (a drag: Drag.h). Unset: as stored, a point a frame.
  std::function<std::vector<Stroke>(const Stroke&)> strokeFrames;
};

class LevelRunner {
 public:
  /// Runs on the process's runtime; the game's scenes must be registered.
  LevelRunner(engine::Runtime& rt, int world, int level);

  /// Steps 1 and 2: a fresh level scene, shown, its tutorial closed. False when the level
  /// cannot be shown.
  bool enter();
  /// Steps 1 to 6 with one solution. Throws std::runtime_error on taps that break the rules.
  RunResult play(const Solution& solution, const RunOptions& options = {});
  /// Steps 3 to 6 on the scene of the last entry, which must still be drawing and untouched.
  /// (The solver enters once and plays each candidate in a forked copy of that state: the
  /// physics world keeps traces of earlier runs, so only a first entry repeats exactly.)
  RunResult playEntered(const Solution& solution, const RunOptions& options = {});

  /// The scene of the last entry (null before one).
  game::LevelScene* scene() const;
  const std::string& sceneName() const { return name_; }

  /// The input script (the README's format) of the last play, for a run of the game binary
  /// with --headless --start <sceneName()>: every touch and every frame of it, the first
  /// entry's frames through the start-up included.
  std::string inputScript() const;

 private:
  void touch(engine::TouchPhase phase, float x, float y);
  /// Queues the touches, then runs one frame.
  void touches(const std::vector<std::pair<engine::TouchPhase, engine::Vec2>>& events);
  void drawStroke(const Stroke& stroke, const RunOptions& options);
  void frame();
  void observe(int frameFromPlay, RunResult& r);

  engine::Runtime& rt_;
  int world_, level_;
  std::string name_;
  bool started_ = false;
  int startFrames_ = 0;  ///< frames from the start-up until the first entry's scene showed
  std::vector<std::string> script_;
  size_t traceSeen_ = 0;
  int loadings_ = 0;  ///< cannon loadings seen in this run
};

}  // namespace levelrun
