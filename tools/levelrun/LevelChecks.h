// What every level must do for a person who plays it, measured on runs of the level scene:
//
//   - no capture without a stroke: Play alone never reaches the black hole (nor takes all
//     three stars), and neither does firing the cannon at any moment;
//   - every stored cannon shot wins with three stars over a window of consecutive fire
//     frames wide enough for a person to hit, with the stored frame inside it;
//   - no stored stroke's line runs inside the ball's starting disc (the ball would start
//     inside the line and be kicked out at Play);
//   - the stored route uses every gadget the level places;
//   - the ball stays on the screen along the stored route.
//
// The rules are written here once; the level tests and the solver's checks both call them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "LevelRun.h"
#include "game/levels/LevelDefinition.h"

namespace levelrun {

constexpr float kBallRadius = 35;
/// The fewest consecutive fire frames (200 ms) a stored shot must win in.
constexpr int kShotWindowFrames = 6;

/// One run of the level (in a fresh copy of the entered scene).
using Play = std::function<RunResult(const Solution&, const RunOptions&)>;

/// Frames of one whole swing of the level's cannon (there and back, with a rest at each
/// bound): fire moments this many frames apart aim the same way. 1 without a cannon.
int cannonSwingFrames(const game::LevelDefinition& def);

// ---- Without a stroke ---------------------------------------------------------------------

struct FreeRun {
  bool captured = false;
  int stars = 0;
  std::vector<Tap> taps;  ///< the fires of the run (none: Play alone)
};

struct NoStrokeReport {
  FreeRun playAlone;
  FreeRun best;          ///< the free run with most stars among the captures, else of all
  int captures = 0;      ///< free runs (Play alone and every fire pattern tried) that capture
  int threeStars = 0;    ///< free runs that take all three stars, captured or not
  int runs = 0;
  bool capturedAny() const { return captures > 0; }
};

/// Play alone, then on a cannon level the first shot at every frame of a whole swing after
/// the ball is loaded and, for each first shot after which the ball is loaded again, a
/// second shot at every `secondStep` frames of a whole swing. With `stopAtCapture` the search
/// ends at the first capture.
NoStrokeReport searchWithoutStroke(const Play& play, const game::LevelDefinition& def, int secondStep,
                                   bool stopAtCapture);

// ---- Shot windows ---------------------------------------------------------------------------

struct ShotWindow {
  int stored = 0;        ///< the stored tap's frame
  int first = 0, last = 0;  ///< the consecutive fire frames about it that win with three stars
  bool storedWins = false;
  int length() const { return storedWins ? last - first + 1 : 0; }
  /// The stored frame is the window's first or last: a frame early or late loses.
  bool onEdge() const { return !storedWins || stored == first || stored == last; }
  bool timeable() const { return length() >= kShotWindowFrames && !onEdge(); }
};

/// For every stored tap, the other taps kept at their frames (the cannon's aim follows the
/// clock from the level's show, so a player aims each shot by the clock): how far it may come
/// earlier or later and still win with three stars, up to `reach` frames each way.
std::vector<ShotWindow> shotWindows(const Play& play, const Solution& stored, int reach);

// ---- The stored route -----------------------------------------------------------------------

/// The least distance from the ball's start to any stored stroke's line (a one-point stroke
/// is its point); a very large number with no stroke.
float strokeClearance(const Solution& s, engine::Vec2 ballStart);
inline bool strokesClearOfBall(float clearance) { return clearance >= kBallRadius - 0.5f; }

/// The number of stored stroke points a finger cannot touch: a touch lands on one of the
/// screen's pixels, so x runs from 0 to under 640 and y from 0 to under 960. A point on the
/// right or bottom edge itself lies past the last pixel, and a real window never starts the
/// stroke there.
int strokePointsOffScreen(const Solution& s);

struct GadgetUse {
  std::vector<bool> padTouched;  ///< per trampoline of the level's row
  bool cannon = false, fired = false;
  bool teleporter = false, teleported = false;
  /// What the route leaves unused ("pad 2", "the cannon", "the teleporter"); empty when all
  /// are used.
  std::vector<std::string> unused() const;
};
GadgetUse gadgetUse(const game::LevelDefinition& def, const RunResult& route);

/// The first frame of the route (recorded with its path) in which the ball's centre is
/// outside the 640 x 960 screen (at least half of the ball out of sight), or -1.
int firstFrameOffScreen(const RunResult& route, engine::Vec2* where = nullptr);

}  // namespace levelrun
