/*
 * Drives the level scene frame by frame and records what happens to the ball. enter brings up a
 * fresh scene; playEntered draws the strokes, presses Play and steps on, and after each of those
 * steps observe copies the ball's place and the new trace lines into the result. What observe sees
 * also steers the run, since the loadings it counts tell playEntered when a fire delay starts.
 * Touches and frames are noted in script_ along the way, so code that queues a touch must add its
 * line there too, or inputScript no longer matches the run.
 */
#include "LevelRun.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "game/app/Startup.h"

namespace levelrun {

namespace {

// Bounds the wait in enter, so a scene that never shows makes it return false instead of looping
// forever.
constexpr int kMaxFramesToShow = 600;
constexpr int kTutorialPause = 20;

const char* phaseWord(engine::TouchPhase p) {
  switch (p) {
    case engine::TouchPhase::Began: return "began";
    case engine::TouchPhase::Moved: return "moved";
    case engine::TouchPhase::Ended: return "ended";
    default: return "cancelled";
  }
}

std::string number(float v) {
  // Whole numbers print bare; others keep two decimals (the script's coordinates).
  if (std::fabs(v - std::round(v)) < 1e-4f) return std::to_string(static_cast<long>(std::lround(v)));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

}  // namespace

LevelRunner::LevelRunner(engine::Runtime& rt, int world, int level)
    : rt_(rt), world_(world), level_(level), name_(game::levelSceneName(world, level)) {}

// Looked up by name at each call, because enter replaces the scene and a kept pointer would
// dangle.
game::LevelScene* LevelRunner::scene() const {
  return dynamic_cast<game::LevelScene*>(rt_.scenes().find(name_));
}

void LevelRunner::frame() {
  rt_.frame();
  // Frames in a row fold into one line: three frames after a touch leave "wait 3", not three
  // lines.
  if (!script_.empty() && script_.back().rfind("wait ", 0) == 0) {
    script_.back() = "wait " + std::to_string(std::stoi(script_.back().substr(5)) + 1);
  } else {
    script_.push_back("wait 1");
  }
}

void LevelRunner::touch(engine::TouchPhase phase, float x, float y) { touches({{phase, {x, y}}}); }

void LevelRunner::touches(const std::vector<std::pair<engine::TouchPhase, engine::Vec2>>& events) {
  for (const auto& [phase, p] : events) {
    rt_.queueTouch(phase, p.x, p.y);
    script_.push_back(std::string(phaseWord(phase)) + " " + number(p.x) + " " + number(p.y));
  }
  frame();
}

void LevelRunner::drawStroke(const Stroke& stroke, const RunOptions& options) {
  if (!options.strokeFrames) {
    touch(engine::TouchPhase::Began, stroke[0].x, stroke[0].y);
    for (size_t k = 1; k < stroke.size(); ++k) touch(engine::TouchPhase::Moved, stroke[k].x, stroke[k].y);
    touch(engine::TouchPhase::Ended, stroke.back().x, stroke.back().y);
    return;
  }
  const std::vector<Stroke> frames = options.strokeFrames(stroke);
  engine::Vec2 last = stroke[0];
  bool began = false;
  for (const Stroke& points : frames) {
    std::vector<std::pair<engine::TouchPhase, engine::Vec2>> events;
    for (const engine::Vec2& p : points) {
      events.push_back({began ? engine::TouchPhase::Moved : engine::TouchPhase::Began, p});
      began = true;
      last = p;
    }
    // A frame without points still runs, so the stroke takes as many frames as the list has
    // entries.
    touches(events);
  }
  // If no frame delivered a point, the touch still has to begin before it can end.
  if (!began) touch(engine::TouchPhase::Began, last.x, last.y);
  touch(engine::TouchPhase::Ended, last.x, last.y);
}

bool LevelRunner::enter() {
  script_.clear();
  if (!started_) {
    // The first entry goes through the game's start-up, as the binary's --start does.
    game::StartOptions o;
    o.startScene = name_;
    game::startGame(o);
    started_ = true;
  } else {
    auto& scenes = rt_.scenes();
    const std::string current = scenes.currentName();
    // The current scene and the hidden ones go first, so that no used copy of the level is left to
    // return to.
    if (!current.empty()) scenes.removeScene(current);
    scenes.removeHidden();
    scenes.gotoScene(name_);
  }
  int n = 0;
  for (bool shown = false; !shown && n < kMaxFramesToShow;) {
    frame();
    ++n;
    // The name alone is not enough: touches must wait until the transition is over and the scene
    // counts as shown.
    shown = rt_.scenes().currentName() == name_ && !rt_.scenes().transitionRunning() &&
            rt_.scenes().state(name_) == engine::SceneState::Shown;
  }
  if (!scene() || rt_.scenes().currentName() != name_) return false;
  // Only the first entry's count is kept, since only that one includes the start-up that a run of
  // the game binary goes through. The script is then cleared, as this count stands for those
  // frames.
  if (startFrames_ == 0) startFrames_ = n;
  script_.clear();
  // At most four tries to close the tutorial; if the scene is still not drawing after them, enter
  // returns false.
  for (int k = 0; k < 4 && scene()->playState == game::PlayState::Tutorial; ++k) {
    touch(engine::TouchPhase::Began, scene()->tutorial->htpnext->x, scene()->tutorial->htpnext->y);
    touch(engine::TouchPhase::Ended, scene()->tutorial->htpnext->x, scene()->tutorial->htpnext->y);
    for (int f = 0; f < kTutorialPause; ++f) frame();
  }
  return scene()->playState == game::PlayState::Drawing;
}

void LevelRunner::observe(int frameFromPlay, RunResult& r) {
  game::LevelScene* s = scene();
  const engine::Vec2 at{s->ball->x, s->ball->y};
  const game::LevelDefinition& d = s->level;
  const auto stars = game::starPositions(d);
  for (int k = 0; k < 3; ++k)
    r.closestToStar[k] = std::min(r.closestToStar[k], std::hypot(at.x - stars[k].x, at.y - stars[k].y));
  // A pass by the hole before the third star does not count; closestToHole then keeps its large
  // starting value.
  if (s->starsCollected == 3)
    r.closestToHole = std::min(r.closestToHole, std::hypot(at.x - d.holeX, at.y - d.holeY));
  // The capacity serves as the switch: playEntered reserves room only when the path is asked for.
  if (r.path.capacity() > 0) r.path.push_back(at);
  const auto& lines = rt_.trace().lines();
  // traceSeen_ marks how far the trace has been read, so each line is handled once. It must go
  // back to 0 whenever the trace is cleared, or the first new lines would be passed over.
  for (; traceSeen_ < lines.size(); ++traceSeen_) {
    const nlohmann::json& l = lines[traceSeen_];
    const std::string event = l.value("event", "");
    // Where the event says the ball was (a teleport gives the exit), else where it is now.
    const engine::Vec2 where = l.contains("x") && l.contains("y") && l["x"].is_number() && l["y"].is_number()
                            ? engine::Vec2{l["x"].get<float>(), l["y"].get<float>()}
                            : at;
    if (event == "starPickup") {
      const int star = l.value("star", 0);
      // The trace numbers stars from 1, the array from 0.
      if (star >= 1 && star <= 3) r.starTaken[star - 1] = true;
      r.marks.push_back({frameFromPlay, "star" + std::to_string(star), at, ""});
    } else if (event == "capture" || event == "trampoline" || event == "cannonCatch" ||
               event == "cannonLoaded" || event == "cannonFire" || event == "teleport") {
      r.marks.push_back({frameFromPlay, event, where, l.value("trampoline", std::string())});
      if (event == "cannonLoaded") ++loadings_;
    }
  }
  r.stars = s->starsCollected;
}

RunResult LevelRunner::play(const Solution& solution, const RunOptions& options) {
  // Checked before enter as well as in playEntered, so bad taps throw before the present scene is
  // dropped.
  if (std::string p = tapProblem(solution.taps); !p.empty()) throw std::runtime_error(p);
  rt_.trace().clear();
  traceSeen_ = 0;
  if (!enter()) return {};
  return playEntered(solution, options);
}

RunResult LevelRunner::playEntered(const Solution& solution, const RunOptions& options) {
  if (std::string p = tapProblem(solution.taps); !p.empty()) throw std::runtime_error(p);
  RunResult r;
  game::LevelScene* s = scene();
  if (!s || s->playState != game::PlayState::Drawing) return r;
  r.shown = true;
  for (const Stroke& stroke : solution.strokes) {
    // drawStroke reads the first and last point, so an empty stroke must not reach it.
    if (!stroke.empty()) drawStroke(stroke, options);
  }
  if (options.beforePlay) options.beforePlay();
  rt_.trace().clear();  // what the ball meets, from the run on
  traceSeen_ = 0;
  loadings_ = 0;
  // One more than maxFrames, because frame 0 is recorded too.
  if (options.recordPath) r.path.reserve(options.maxFrames + 1);
  touch(engine::TouchPhase::Began, s->playpause->x, s->playpause->y);
  touch(engine::TouchPhase::Ended, s->playpause->x, s->playpause->y);
  int f = 0;  // the frame just run, counted from Play's release
  observe(f, r);
  auto step = [&] {
    frame();
    ++f;
    observe(f, r);
  };
  // Expects f to be t.frame - 1. For a tap in frame 10 the caller stops at 9; the first step runs
  // frame 10 with the press, the second frame 11 with the release.
  auto tap = [&](const Tap& t) {
    rt_.queueTouch(engine::TouchPhase::Began, t.x, t.y);
    script_.push_back("began " + number(t.x) + " " + number(t.y));
    step();
    rt_.queueTouch(engine::TouchPhase::Ended, t.x, t.y);
    script_.push_back("ended " + number(t.x) + " " + number(t.y));
    r.taps.push_back(t);
    step();
  };
  // The ball's place a second ago, for the early end of stopWhenSettled.
  std::vector<engine::Vec2> recent;
  int recentFrame = -1;
  bool tapDue = !solution.taps.empty() && !options.useFireDelays;
  auto settled = [&] {
    const engine::Vec2 at{s->ball->x, s->ball->y};
    if (at.y > 1300 || at.x < -400 || at.x > 1040) return true;  // fallen for good
    if (recentFrame == f) return false;
    recentFrame = f;
    recent.push_back(at);
    if (recent.size() <= 30) return false;
    // Keeps the last 30 places. The ball counts as at rest when all of them lie within half a unit
    // of the present one.
    recent.erase(recent.begin());
    // A ball waiting in the cannon lies still too, but the coming tap will move it.
    if (tapDue) return false;
    for (const engine::Vec2& p : recent)
      if (std::hypot(p.x - at.x, p.y - at.y) > 0.5f) return false;
    return true;
  };
  // Asked before each step outside a tap; the two frames of a tap run without asking.
  auto running = [&] {
    if (f >= options.maxFrames || s->playState == game::PlayState::Captured) return false;
    return !(options.stopWhenSettled && settled());
  };
  if (!options.useFireDelays) {
    for (const Tap& t : solution.taps) {
      while (f < t.frame - 1 && running()) step();
      if (!running()) break;
      tap(t);
    }
    tapDue = false;
  } else if (s->level.cannon) {
    const engine::Vec2 centre{s->level.cannon->cannonX, s->level.cannon->cannonY};
    for (int delay : options.fireDelays) {
      const size_t loadingsBefore = r.taps.size();
      while (loadings_ <= static_cast<int>(loadingsBefore) && running()) step();
      if (!running()) break;
      // Loaded in frame f: press `delay` frames on, keeping the taps' spacing.
      int at = f + std::max(1, delay);
      // The same spacing as in tapProblem, so that the recorded taps can be replayed. After a tap
      // in frame 50 and a loading in frame 51, a delay of 1 gives 52, raised to 53.
      if (!r.taps.empty()) at = std::max(at, r.taps.back().frame + 3);
      // Frame 2 is the earliest that tapProblem accepts.
      at = std::max(at, 2);
      tapDue = true;
      while (f < at - 1 && running()) step();
      if (!running()) break;
      tap({at, centre.x, centre.y});
      tapDue = false;
    }
  }
  while (running()) step();
  r.captured = s->playState == game::PlayState::Captured;
  r.frames = f;
  return r;
}

// The leading wait replaces the start-up frames that enter cleared from the script; the recorded
// touches and waits follow in order.
std::string LevelRunner::inputScript() const {
  std::string text = "# " + name_ + ": run with --headless --start " + name_ + "\n";
  text += "wait " + std::to_string(startFrames_) + "\n";
  for (const std::string& line : script_) text += line + "\n";
  // Time for the capture, the win panel and the save.
  text += "wait 300\n";
  return text;
}

}  // namespace levelrun
