/*
 * Plays the game headless with seeded random touches and collects broken rules as lines of text.
 * runSeed derives a start from the seed, writes its save files, starts the game, lets a Player
 * act, then judges the trace and the documents directory. The Player's gestures all pass through
 * touch, suspend or wait, which both drive the runtime and record the script line, so run and
 * script stay in step. Only wait advances frames, and the checks on scenes, bodies and captures
 * follow each one. Counts and findings gather in one RunSummary, whose seed must be set before the
 * Player is built.
 */
#include "RandomTouch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include <box2d/box2d.h>

#include "Solution.h"
#include "game/SaveFiles.h"
#include "game/app/Startup.h"
#include "game/levels/LevelDefinition.h"
#include "game/play/LevelScene.h"

namespace randomtouch {

namespace fs = std::filesystem;
using engine::TouchPhase;
using nlohmann::json;

std::string RunSummary::scriptText() const {
  std::string s = "# random touch run, seed " + std::to_string(seed) +
                  (start.scene.empty() ? std::string(", from the splash") : ", --start " + start.scene) + "\n";
  for (auto& l : script) s += l + "\n";
  return s;
}

// Builds only the command line. The save files in start.files are not part of it, so a run that
// began with progress replays alike only if dataDir holds those files.
std::string RunSummary::replayHint(const std::string& scriptPath, const std::string& dataDir) const {
  std::string s = "inkhole --headless --input " + scriptPath + " --data-dir " + dataDir;
  if (!start.scene.empty()) s += " --start " + start.scene;
  return s;
}

std::vector<KnownLevel> knownLevels(const std::string& sourceDir) {
  std::vector<KnownLevel> out;
  for (int w = 1; w <= 4; ++w) {
    std::ifstream in(sourceDir + "/data/terrain/mundo" + std::to_string(w) + ".json");
    if (!in) continue;
    // With exceptions turned off, broken JSON comes back as a discarded value, which is no object,
    // so the next line skips that world just as a missing file does.
    json set = json::parse(in, nullptr, false);
    if (!set.is_object()) continue;
    for (int k = 1; k <= game::kLevelsPerWorld; ++k) {
      if (!set.contains("lvl" + std::to_string(k))) continue;
      KnownLevel l{w, k, levelrun::solutionPath(sourceDir, w, k)};
      // An empty path marks a level that can be entered but not solved; playSolution tests for it.
      if (!fs::exists(l.solutionPath)) l.solutionPath.clear();
      out.push_back(l);
    }
  }
  return out;
}

namespace {

// Hands the stars out from the first level on, three at a time, so progress has no gaps. With 7
// stars the levels get 3, 3, 1 and then 0, with points 25000, 25000, 15000 and then 0.
std::string worldFile(int stars) {
  json a = json::array();
  for (int i = 0; i < game::kLevelsPerWorld; ++i) {
    const int s = std::clamp(stars - 3 * i, 0, 3);
    a.push_back({{"PN", s > 0 ? 1 : 0}, {"S", s}, {"P", s > 0 ? 10000 + 5000 * s : 0}});
  }
  return a.dump();
}

}  // namespace

StartPlan planStart(uint64_t seed, const std::vector<KnownLevel>& levels) {
  // A generator apart from the Player's, which is seeded with the plain seed, so a change in how
  // many numbers are drawn here leaves the gestures' random sequence alone. The unsigned product
  // may wrap, which is well defined.
  std::mt19937_64 rng(seed * 0x9E3779B97F4A7C15ull + 17);
  StartPlan p;
  // Of every eight seeds in a row three start at the splash, one at the menu, one at the carousel
  // and three in a level: seed 12 gives 4, the carousel. With no known levels the last three fall
  // back to the splash.
  const int kind = static_cast<int>(seed % 8);
  if (kind == 3) p.scene = "menu";
  if (kind == 4) p.scene = "mundos";
  if (kind >= 5 && !levels.empty()) {
    // A world first, then one of its levels, so that every world with terrain gets its share.
    std::vector<int> worlds;
    for (auto& l : levels)
      if (std::find(worlds.begin(), worlds.end(), l.world) == worlds.end()) worlds.push_back(l.world);
    // The list cannot be empty here, since levels is not, so the remainder is defined; the same
    // holds for inWorld below.
    const int w = worlds[rng() % worlds.size()];
    std::vector<const KnownLevel*> inWorld;
    for (auto& l : levels)
      if (l.world == w) inWorld.push_back(&l);
    const KnownLevel& l = *inWorld[rng() % inWorld.size()];
    p.scene = game::levelSceneName(l.world, l.level);
  }
  // INKHOLE_TOUCH_START names the first scene of every run (to look closer at one place).
  if (const char* only = std::getenv("INKHOLE_TOUCH_START"); only && *only) p.scene = only;
  // Half the runs begin with progress (so that worlds and levels are open) and options.
  if (rng() % 2) {
    // From 0 to 300 stars, as four worlds take at most 75 each. A draw of 100 gives world 1 its
    // 75, world 2 the other 25, and worlds 3 and 4 files of zeros.
    int left = static_cast<int>(rng() % 301);
    for (int w = 1; w <= 4; ++w) {
      const int here = std::min(left, 75);
      left -= here;
      p.files[game::worldFileName(w)] = worldFile(here);
    }
    // The ranges match what checkSaveFiles accepts, so a run that never touches the options still
    // passes at the end.
    p.files["options.json"] = json{{"S", int(rng() % 2)}, {"M", int(rng() % 2)}, {"LC", int(1 + rng() % 9)}}.dump();
  }
  return p;
}

// ------------------------------------------------------------------------------------------

namespace {

/// The outermost group of an object below the stage (a scene's view, for an object of a
/// scene), or the object itself when it has no parent.
const engine::DisplayObject* rootOf(const engine::DisplayObject* o) {
  // The climb stops below the stage or at a node without a parent. A caller tells a detached tree
  // by the result having no parent.
  const engine::DisplayObject* stage = &engine::rt().stage();
  while (o->parent() && o->parent() != stage) o = o->parent();
  return o;
}

// The destroyed state is reported ahead of any place. A root counts as a scene's only if the scene
// found by its name has that very object as its view, because a plain group could carry the same
// name.
std::string describe(engine::SceneManager& scenes, const engine::DisplayObject* o) {
  if (!o) return "a body without an object";
  std::string where;
  const engine::DisplayObject* r = rootOf(o);
  if (o->destroyed())
    where = "destroyed";
  else if (!r->parent())
    where = r == o ? "outside every scene" : "in a tree outside the stage, under " + r->name;
  else if (auto* s = scenes.find(r->name); s && &s->view() == r)
    where = "in the scene " + r->name + ", " + engine::toString(scenes.state(r->name));
  else
    where = "under " + r->name + ", which is no scene's view";
  return "\"" + o->name + "\" (" + where + ")";
}

}  // namespace

// Judges bodies by the tree their owner hangs in, not by the scene that made them. It makes no
// allowance for a running scene change, so the Player calls it only when none is running.
std::vector<std::string> strayBodies(engine::Runtime& rt) {
  std::vector<std::string> out;
  auto& scenes = rt.scenes();
  for (b2Body* b = rt.physics().world().GetBodyList(); b; b = b->GetNext()) {
    // The body's user data holds the engine's Body as an integer, so this cast is valid only while
    // every body in this world is given such a pointer or zero.
    auto* body = reinterpret_cast<engine::Body*>(b->GetUserData().pointer);
    const engine::DisplayObject* owner = body ? body->owner() : nullptr;
    // A body with no owner, or whose owner is destroyed, skips the scene test and is listed as
    // stray.
    if (owner && !owner->destroyed()) {
      // The current scene's, or, on the loading screen, the one it has built to go to.
      const engine::DisplayObject* root = rootOf(owner);
      const engine::Scene* s = scenes.find(root->name);
      if (s && &const_cast<engine::Scene*>(s)->view() == root &&
          (root->name == scenes.currentName() ||
           (scenes.currentName() == "loadscene" && scenes.state(root->name) == engine::SceneState::Built)))
        continue;
    }
    out.push_back(describe(scenes, owner));
  }
  // Sorted so that the same strays compare equal from frame to frame whatever order the physics
  // world lists them in; the Player relies on this to report them once.
  std::sort(out.begin(), out.end());
  return out;
}

// ------------------------------------------------------------------------------------------

namespace {

// Only JSON integers pass: 1.0, true and "1" are all refused, even where their value would lie in
// the range.
bool wholeIn(const json& v, long long lo, long long hi) {
  return v.is_number_integer() && v.get<long long>() >= lo && v.get<long long>() <= hi;
}

}  // namespace

// Checks three things in turn: the names in the directory, the options, then each world file
// record by record. A file that fails its shape is reported and passed over, so one damaged file
// does not hide faults in the others.
std::vector<std::string> checkSaveFiles(const fs::path& dir, const std::map<std::string, std::string>& initial,
                                        const std::multimap<std::string, json>& wins, bool resetSeen) {
  std::vector<std::string> problems;
  auto read = [&](const std::string& name, std::string& text) {
    std::ifstream in(dir / name, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    return true;
  };
  // Nothing else in the directory: no temporary file of a save, no copy of a damaged file
  // (the run began with sound files or none).
  std::set<std::string> expected{"options.json", "M1.json", "M2.json", "M3.json", "M4.json"};
  // If the directory cannot be opened, the error code keeps the iterator from throwing and the
  // loop sees no entries; the reads below then report the files as missing.
  std::error_code ec;
  for (auto& e : fs::directory_iterator(dir, ec))
    if (!expected.count(e.path().filename().string()))
      problems.push_back("an unexpected file in the documents directory: " + e.path().filename().string());

  std::string text;
  if (!read("options.json", text)) {
    problems.push_back("options.json is missing");
  } else {
    json o = json::parse(text, nullptr, false);
    // Exactly three members, all of them named here, means no stray key. Each contains must come
    // before its lookup, because indexing a non-const object adds the missing key.
    if (!o.is_object() || o.size() != 3 || !o.contains("S") || !wholeIn(o["S"], 0, 1) || !o.contains("M") ||
        !wholeIn(o["M"], 0, 1) || !o.contains("LC") || !wholeIn(o["LC"], 1, 9))
      problems.push_back("options.json is not {S: 0|1, M: 0|1, LC: 1..9}: " + text.substr(0, 200));
  }

  for (int w = 1; w <= 4; ++w) {
    const std::string name = game::worldFileName(w);
    if (!read(name, text)) {
      problems.push_back(name + " is missing");
      continue;
    }
    json a = json::parse(text, nullptr, false);
    if (!a.is_array() || a.size() != game::kLevelsPerWorld) {
      problems.push_back(name + " is not an array of 25 records: " + text.substr(0, 200));
      continue;
    }
    // With no file at the start this stays an empty array, and every level then counts as having
    // begun with zeros.
    json before = json::array();
    if (auto it = initial.find(name); it != initial.end()) before = json::parse(it->second, nullptr, false);
    for (int k = 0; k < game::kLevelsPerWorld; ++k) {
      const json& r = a[k];
      const std::string what = name + " level " + std::to_string(k + 1);
      // The record is const, so looking up a key it lacks would be undefined; each contains guards
      // the lookup after it.
      if (!r.is_object() || r.size() != 3 || !r.contains("PN") || !wholeIn(r["PN"], 0, 1) || !r.contains("S") ||
          !wholeIn(r["S"], 0, 3) || !r.contains("P") || !wholeIn(r["P"], 0, 2147483647LL)) {
        problems.push_back(what + " is not {PN: 0|1, S: 0..3, P: >= 0}: " + r.dump());
        continue;
      }
      const json empty = {{"PN", 0}, {"S", 0}, {"P", 0}};
      const json old = before.is_array() && k < int(before.size()) ? before[k] : empty;
      // From here a record has the right shape and must be accounted for: unchanged from the
      // start, zeroed after the reset screen was shown, or equal to a win.
      if (r == old) continue;
      if (r == empty && resetSeen) continue;
      bool won = false;
      auto range = wins.equal_range(game::levelSceneName(w, k + 1));
      // All three fields must equal those of one saved win of this level. Any of its wins will do,
      // not just the last or the best. JSON numbers compare by value, so signed and unsigned
      // integers match.
      for (auto it = range.first; it != range.second; ++it) won = won || it->second == r;
      if (!won)
        problems.push_back(what + " holds " + r.dump() + ", which the run neither began with nor won" +
                           (r == empty ? " (a record lost)" : ""));
    }
  }
  return problems;
}

// ------------------------------------------------------------------------------------------

namespace {

/// The player: gives touches to the runtime and writes them down as the script's lines.
class Player {
 public:
  // Keeps references to the game, the summary and the levels, so all three must outlive the
  // player. The runtime must already exist, as it is dereferenced here.
  Player(game::HeadlessGame& g, RunSummary& out, const std::vector<KnownLevel>& levels, const Tuning& t)
      : g_(g), rt_(*g.runtime), out_(out), levels_(levels), tuning_(t), rng_(out.seed) {}

  void run() {
    // The frame limit is looked at only between actions, so the last action may run past it, and
    // the closing waits below add to it as well.
    for (int k = 0; k < tuning_.commands && rt_.frameNumber() < tuning_.maxFrames; ++k) act();
    // Let what was started finish (a fade, a capture and its panel), then look once more.
    wait(90);
    // Bounded at 300 frames, so a scene change that never ends cannot hang the run. These waits go
    // into the script too, so a replay has the same ending.
    for (int i = 0; i < 300 && rt_.scenes().transitionRunning(); ++i) wait(1);
  }

 private:
  // --- Input, as the script says it -----------------------------------------------------

  static std::string num(float v) {
    // Spelled out by hand because printf may write a NaN with a sign or in another form, depending
    // on the platform.
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
  }
  // Queues the touch and runs no frame, so all touches given between two waits belong to the same
  // frame. A coordinate of 123.456 becomes 123.5 in both the game and the script; NaN and infinity
  // skip the rounding.
  void touch(TouchPhase p, float x, float y) {
    // The script holds one decimal: give the game exactly what a replay of it gives.
    if (std::isfinite(x)) x = std::stof(num(x));
    if (std::isfinite(y)) y = std::stof(num(y));
    rt_.queueTouch(p, x, y);
    out_.script.push_back(std::string(engine::toString(p)) + " " + num(x) + " " + num(y));
    ++out_.commands;
  }
  void suspend() {
    rt_.queueSuspend();
    out_.script.push_back("suspend");
    ++out_.commands;
  }
  void wait(int n) {
    // Callers may pass zero or less, as a random gap or a tap already due does; then no frame runs
    // and no line is written.
    if (n <= 0) return;
    out_.script.push_back("wait " + std::to_string(n));
    ++out_.commands;
    for (int i = 0; i < n; ++i) frame();
  }

  // --- One frame and the checks after it ------------------------------------------------

  void problem(const std::string& what) {
    // Stops at 20 so that a fault recurring on many frames cannot flood the summary. What runSeed
    // adds after the run is not held to this limit.
    if (out_.problems.size() < 20)
      out_.problems.push_back("frame " + std::to_string(rt_.frameNumber()) + ": " + what);
  }

  void frame() {
    const auto t0 = std::chrono::steady_clock::now();
    rt_.frame();
    // The time is taken before check runs, so the cost of the checks is not counted as the game's.
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    if (ms > out_.slowestFrameMs) {
      out_.slowestFrameMs = ms;
      out_.slowestFrameAt = "frame " + std::to_string(rt_.frameNumber()) + " of seed " + std::to_string(out_.seed) +
                            " on " + rt_.scenes().currentName();
    }
    if (ms > 33.0) ++out_.framesOver33ms;
    ++out_.frames;
    check();
  }

  // Runs after every frame. The first test leaves early, since the later ones need a current
  // scene. The Said members remember what was last reported, so a lasting fault does not fill the
  // list with repeats.
  void check() {
    auto& scenes = rt_.scenes();
    const std::string current = scenes.currentName();
    if (current.empty() || scenes.state(current) != engine::SceneState::Shown) {
      if (!noSceneSaid_) problem("no scene is current (current: \"" + current + "\")");
      noSceneSaid_ = true;
      return;
    }
    noSceneSaid_ = false;
    // While a scene change runs, two views may show and bodies of both scenes may exist, so these
    // two checks wait until it is over.
    const bool settled = !scenes.transitionRunning();
    if (settled) {
      // Exactly one scene's view is on show, the current one's.
      std::vector<std::string> shown;
      for (auto& c : rt_.stage().children())
        if (auto* s = scenes.find(c->name); s && &s->view() == c.get() && c->isVisible) shown.push_back(c->name);
      if (shown.size() != 1 || shown[0] != current) {
        std::string list;
        for (auto& n : shown) list += " " + n;
        if (list != shownSaid_) problem("current " + current + " but the views shown are:" + list);
        shownSaid_ = list;
      } else {
        shownSaid_.clear();
      }
      const auto stray = strayBodies(rt_);
      if (!stray.empty() && stray != straySaid_) {
        std::string list;
        for (auto& s : stray) list += " " + s;
        problem(std::to_string(stray.size()) + " bodies in the physics world of no scene shown, nor built " +
                "by the loading screen (current: " + current + "):" + list);
      }
      // Stored even when empty, so strays that vanish and later return are reported again.
      straySaid_ = stray;
    }
    // A capture only with a sound ball at the black hole.
    auto* level = dynamic_cast<game::LevelScene*>(scenes.find(current));
    if (level && level->ball) {
      const bool captured = level->playState == game::PlayState::Captured;
      // True only on the frame a capture begins: the same level captured on the previous check is
      // skipped, while another level scene counts anew.
      if (captured && !(lastScene_ == level && lastCaptured_)) {
        const float dx = level->ball->x - level->blackhole->x, dy = level->ball->y - level->blackhole->y;
        // The limit is 250 from centre to centre: offsets of 150 and 200 make exactly 250 and
        // pass, 200 and 200 make about 283 and are reported. The finite tests are needed because a
        // NaN distance compares false with any limit.
        if (!std::isfinite(dx) || !std::isfinite(dy) || std::hypot(dx, dy) > 250)
          problem(current + ": a capture with the ball at (" + num(level->ball->x) + ", " + num(level->ball->y) +
                  "), the black hole at (" + num(level->blackhole->x) + ", " + num(level->blackhole->y) + ")");
        if (level->starsCollected < 0 || level->starsCollected > 3)
          problem(current + ": " + std::to_string(level->starsCollected) + " stars collected");
      }
      lastScene_ = level;
      lastCaptured_ = captured;
    } else {
      lastScene_ = nullptr;
      lastCaptured_ = false;
    }
  }

  // --- What the player does ---------------------------------------------------------------

  float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
  int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }

  /// Objects of the current scene that answer touches now, small ones (buttons) first.
  std::vector<engine::Rect> touchables() {
    std::vector<engine::Rect> small, large;
    auto& scenes = rt_.scenes();
    engine::Scene* s = scenes.find(scenes.currentName());
    if (!s) return {};
    std::function<void(engine::DisplayObject&)> walk = [&](engine::DisplayObject& o) {
      // Returning here drops the whole subtree, so a button in a hidden or fully transparent group
      // is not offered.
      if (!o.isVisible || o.alpha <= 0) return;
      if (o.hasTouchHandler()) {
        const engine::Rect r = o.contentBounds();
        const float w = r.right - r.left, h = r.bottom - r.top;
        // Keeps finite boxes that overlap the 640 by 960 screen, which inside relies on. Small
        // means under a quarter of the screen, 153600: a box of 300 by 500 is small, one of 400 by
        // 400 large.
        if (std::isfinite(w) && std::isfinite(h) && w > 1 && h > 1 && r.right > 0 && r.left < 640 &&
            r.bottom > 0 && r.top < 960)
          (w * h < 640 * 960 / 4 ? small : large).push_back(r);
      }
      if (auto* grp = dynamic_cast<engine::Group*>(&o))
        for (auto& c : grp->children()) walk(*c);
    };
    walk(s->view());
    // When both kinds exist, small ones win 85 times in 100, so that a full-screen touch area does
    // not crowd out the buttons. If neither exists, the empty list is returned.
    if (!small.empty() && (large.empty() || chance(0.85))) return small;
    return large.empty() ? small : large;
  }

  // Clips the box to the screen, then keeps a tenth away from each edge. A box from 600 to 700
  // across is cut to 600 to 640, and x falls between 604 and 636.
  engine::Vec2 inside(const engine::Rect& r) {
    const float l = std::max(r.left, 0.f), t = std::max(r.top, 0.f);
    const float rr = std::min(r.right, 640.f), b = std::min(r.bottom, 960.f);
    return {uniform(l + 0.1f * (rr - l), rr - 0.1f * (rr - l)), uniform(t + 0.1f * (b - t), b - 0.1f * (b - t))};
  }

  void tapAt(engine::Vec2 p) {
    touch(TouchPhase::Began, p.x, p.y);
    // One tap in ten slides off, one slides off and returns, one is held 5 to 40 frames, and the
    // rest are short. A short hold of 0 puts press and release in the same frame.
    const int style = between(0, 9);
    if (style == 0) {  // slide off and lift there
      wait(1);
      touch(TouchPhase::Moved, p.x + uniform(-300, 300), p.y + uniform(-300, 300));
      wait(1);
      touch(TouchPhase::Ended, p.x + uniform(-300, 300), p.y + uniform(-300, 300));
    } else if (style == 1) {  // slide off and come back
      wait(1);
      touch(TouchPhase::Moved, p.x + 400, p.y + 300);
      wait(1);
      touch(TouchPhase::Moved, p.x, p.y);
      wait(1);
      touch(TouchPhase::Ended, p.x, p.y);
    } else {
      wait(style == 2 ? between(5, 40) : between(0, 2));
      touch(TouchPhase::Ended, p.x, p.y);
    }
    wait(between(1, 12));
  }

  void tapButton() {
    auto list = touchables();
    // Must come before the pick below, where a remainder by a size of zero would be undefined.
    if (list.empty()) {
      wait(between(1, 10));
      return;
    }
    tapAt(inside(list[rng_() % list.size()]));
  }

  void stroke() {
    // Starts may lie up to 40 beyond the left or right edge, and the walk below is not clamped, so
    // strokes also cross the border of the screen.
    float x = uniform(-40, 680), y = uniform(40, 920);
    touch(TouchPhase::Began, x, y);
    const int points = between(1, 20);
    const bool together = chance(0.2);  // every point in one frame
    for (int k = 0; k < points; ++k) {
      x += uniform(-90, 90);
      y += uniform(-90, 90);
      if (!together) wait(chance(0.8) ? 1 : between(0, 4));
      touch(TouchPhase::Moved, x, y);
    }
    if (!together || chance(0.5)) wait(1);
    touch(chance(0.9) ? TouchPhase::Ended : TouchPhase::Cancelled, x, y);
    wait(between(1, 3));
  }

  void swipe() {
    const float y = uniform(200, 800), x0 = uniform(60, 580);
    // The end may lie well off the screen: from 60, a swipe of 600 to the left ends at -540.
    const float x1 = x0 + (chance(0.5) ? 1 : -1) * uniform(100, 600);
    touch(TouchPhase::Began, x0, y);
    const int steps = between(1, 8);
    for (int k = 1; k <= steps; ++k) {
      wait(1);
      touch(TouchPhase::Moved, x0 + (x1 - x0) * k / steps, y + uniform(-15, 15));
    }
    wait(between(0, 2));
    touch(TouchPhase::Ended, x1, y);
    wait(between(1, 20));
  }

  /// Touches out of order, at odd places, or two complete taps in one frame.
  void oddTouch() {
    const int kind = between(0, 6);
    const float x = uniform(0, 640), y = uniform(0, 960);
    switch (kind) {
      // Tap, stroke and swipe each end the touch they begin, so this and the next two cases
      // normally arrive with no touch held.
      case 0: touch(TouchPhase::Moved, x, y); break;
      case 1: touch(TouchPhase::Ended, x, y); break;
      case 2: touch(TouchPhase::Cancelled, x, y); break;
      case 3: {  // two taps on two buttons in one frame
        // Read once for both taps. No frame runs between them, and both may land on the same
        // button.
        auto list = touchables();
        for (int k = 0; k < 2 && !list.empty(); ++k) {
          const auto p = inside(list[rng_() % list.size()]);
          touch(TouchPhase::Began, p.x, p.y);
          touch(TouchPhase::Ended, p.x, p.y);
        }
        break;
      }
      case 4: {  // far outside the screen, or at no point at all
        const float odd[] = {-1e9f, 1e9f, -5000, 5000, NAN, INFINITY, -INFINITY};
        const float v = odd[rng_() % 7];
        touch(TouchPhase::Began, chance(0.5) ? v : x, chance(0.5) ? v : y);
        wait(1);
        touch(TouchPhase::Moved, v, y);
        wait(1);
        touch(TouchPhase::Ended, x, chance(0.5) ? v : y);
        break;
      }
      case 5:  // began twice
        touch(TouchPhase::Began, x, y);
        // The second press is the first mirrored through the middle of the screen: 100, 200 gives
        // 540, 760. Only one release follows the two presses.
        touch(TouchPhase::Began, 640 - x, 960 - y);
        wait(1);
        touch(TouchPhase::Ended, x, y);
        break;
      default:  // a touch held while the game leaves
        touch(TouchPhase::Began, x, y);
        wait(1);
        suspend();
        wait(1);
        touch(TouchPhase::Ended, x, y);
        break;
    }
    wait(between(1, 4));
  }

  // Null when the current scene is no level or its level is not in the list; otherwise a pointer
  // into the caller's vector.
  const KnownLevel* currentLevel() {
    auto* s = dynamic_cast<game::LevelScene*>(rt_.scenes().find(rt_.scenes().currentName()));
    if (!s) return nullptr;
    for (auto& l : levels_)
      if (l.world == s->level.worldNumber && l.level == s->level.levelNumber) return &l;
    return nullptr;
  }

  /// The level's stored solution, drawn as the level tools draw it, after undoing every
  /// stroke on the screen; then the run is given time to end.
  void playSolution() {
    auto* s = dynamic_cast<game::LevelScene*>(rt_.scenes().find(rt_.scenes().currentName()));
    const KnownLevel* l = currentLevel();
    // Needs a level still in its drawing state, with a stored solution and no scene change
    // running. Otherwise the action becomes a plain button tap.
    if (!s || !l || l->solutionPath.empty() || s->playState != game::PlayState::Drawing ||
        rt_.scenes().transitionRunning()) {
      tapButton();
      return;
    }
    levelrun::Solution sol;
    try {
      sol = levelrun::readSolution(l->solutionPath);
    } catch (const std::exception&) {
      tapButton();
      return;
    }
    auto centre = [](const engine::DisplayObject& o) {
      const engine::Rect r = o.contentBounds();
      return engine::Vec2{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    };
    // The number of taps is fixed before the first one, so the loop ends even if a tap removes
    // nothing.
    for (size_t n = s->strokes.size(); n > 0; --n) {
      const auto u = centre(*s->undo);
      touch(TouchPhase::Began, u.x, u.y);
      wait(1);
      touch(TouchPhase::Ended, u.x, u.y);
      wait(1);
    }
    for (auto& st : sol.strokes) {
      // An empty stroke has no front or back to read. A stroke of one point passes and becomes a
      // press and a release with no move.
      if (st.empty()) continue;
      touch(TouchPhase::Began, st.front().x, st.front().y);
      wait(1);
      for (size_t k = 1; k < st.size(); ++k) {
        touch(TouchPhase::Moved, st[k].x, st[k].y);
        wait(1);
      }
      touch(TouchPhase::Ended, st.back().x, st.back().y);
      wait(1);
    }
    const auto p = centre(*s->playpause);
    touch(TouchPhase::Began, p.x, p.y);
    wait(1);
    touch(TouchPhase::Ended, p.x, p.y);
    wait(1);
    int frame = 0;  // the release of Play was frame 0
    for (auto& t : sol.taps) {
      // Lands the press on the frame the solution names. For a tap at frame 10, nine frames pass,
      // the press goes into frame 10 and the release into 11. A next tap at 20 then waits 20 - 1 -
      // 11 = 8 frames. This counts on taps sorted by frame.
      wait(t.frame - 1 - frame);
      touch(TouchPhase::Began, t.x, t.y);
      wait(1);
      touch(TouchPhase::Ended, t.x, t.y);
      wait(1);
      frame = t.frame + 1;
    }
    // Capping the frame at 600 keeps the upper bound at 150 or more, above the lower one. After a
    // last tap ending at frame 11 the wait is 60 to 739 frames.
    wait(between(60, 750 - std::min(frame, 600)));
  }

  void act() {
    // The limits add up, so each share is the gap to the one before: 36 in 100 tap a button, 18
    // draw a stroke, 8 swipe, and the last 8 play the solution. A new action must take its share
    // from another.
    const int roll = between(0, 99);
    if (roll < 36) tapButton();
    else if (roll < 54) stroke();
    else if (roll < 62) swipe();
    else if (roll < 76) wait(between(1, 30));
    else if (roll < 82) wait(between(60, 400));
    else if (roll < 85) { suspend(); wait(between(1, 10)); }
    else if (roll < 92) oddTouch();
    else playSolution();
  }

  game::HeadlessGame& g_;
  engine::Runtime& rt_;
  RunSummary& out_;
  const std::vector<KnownLevel>& levels_;
  Tuning tuning_;
  std::mt19937_64 rng_;
  bool noSceneSaid_ = false;
  std::string shownSaid_;
  std::vector<std::string> straySaid_;
  // Only compared with the current scene's address, never followed, so it may outlive the scene it
  // points to.
  const game::LevelScene* lastScene_ = nullptr;
  bool lastCaptured_ = false;
};

}  // namespace

RunSummary runSeed(uint64_t seed, const std::vector<KnownLevel>& levels, const Tuning& tuning) {
  RunSummary out;
  out.seed = seed;
  out.start = planStart(seed, levels);
  game::HeadlessGame g(/*render=*/false, /*keepTrace=*/true);
  // Must come before start, so that the game finds the files at start-up. Each stream is a
  // temporary that closes at the end of its statement, which puts the content in the file first.
  for (auto& [name, content] : out.start.files) std::ofstream(g.dir / name, std::ios::binary) << content;
  g.start(out.start.scene);
  Player(g, out, levels, tuning).run();

  // What the trace says the run did: captures, the wins it saved, the levels it entered and
  // whether it showed the reset screen.
  std::multimap<std::string, json> wins;
  std::set<std::string> captured, levelsShown;
  bool resetSeen = false;
  // Lines are taken in trace order, so a save or a win is accepted only if a capture in the same
  // scene came earlier.
  for (const json& l : g.runtime->trace().lines()) {
    const std::string ev = l.value("event", "");
    if (ev == "capture") {
      ++out.captures;
      captured.insert(l.value("scene", ""));
    } else if (ev == "save") {
      // A field the trace lacks becomes -1, which no well-formed record holds, so such a win can
      // never account for a saved record.
      wins.insert({l.value("scene", ""), json{{"PN", l.value("PN", -1)}, {"S", l.value("S", -1)}, {"P", l.value("P", -1)}}});
      ++out.savedWins;
      if (!captured.count(l.value("scene", "")))
        out.problems.push_back("frame " + std::to_string(l.value("frame", 0)) + ": " + l.value("scene", "") +
                               " saved a record without a capture");
    } else if (ev == "win" && !captured.count(l.value("scene", ""))) {
      out.problems.push_back("frame " + std::to_string(l.value("frame", 0)) + ": " + l.value("scene", "") +
                             " counted a win without a capture");
    } else if (ev == "scene" && l.value("call", "") == "show" && l.value("phase", "") == "did") {
      const std::string sc = l.value("scene", "");
      if (sc == "resetgame") resetSeen = true;
      int w = 0, k = 0;
      // Both numbers must be read for the scene to count as a level: "mundo2.lvls.lvl14" gives
      // world 2, level 14, while "mundos" gives none. The set counts a level entered twice once.
      if (std::sscanf(sc.c_str(), "mundo%d.lvls.lvl%d", &w, &k) == 2) {
        levelsShown.insert(sc);
        out.worlds.insert(w);
      }
    }
  }
  out.levelsEntered = static_cast<int>(levelsShown.size());
  // Runs while the game object still exists, and compares with the same files that were written
  // before the start.
  for (auto& p : checkSaveFiles(g.dir, out.start.files, wins, resetSeen)) out.problems.push_back("at the end: " + p);
  return out;
}

}  // namespace randomtouch
