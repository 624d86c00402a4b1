// The runtime: owns every engine service and runs the fixed 30-frames-per-second loop.
//
// Each frame, in this order: queued input events (touches, suspend); scene changes asked
// for; one timer pass; tweens advance; per-frame listeners (those attached before the
// frame began); physics (two steps of 1/60 s, contacts dispatched after each); display
// objects synced from their bodies; render.
// Virtual time advances 1000/30 ms per frame; nothing but the real app loop and the
// whole-seconds clock reads the wall clock. Headless runs use a whole-seconds clock on the
// virtual time, so that the same input gives the same run; they render only when a
// screenshot is taken (nobody sees the other frames).
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Display.h"
#include "engine/Physics.h"
#include "engine/Renderer.h"
#include "engine/Scenes.h"
#include "engine/Storage.h"
#include "engine/System.h"
#include "engine/Timers.h"
#include "engine/Touch.h"
#include "engine/Trace.h"
#include "engine/Tweens.h"

namespace engine {

constexpr int kFramesPerSecond = 30;
constexpr double kFrameMs = 1000.0 / kFramesPerSecond;
constexpr float kContentWidth = 640, kContentHeight = 960;

struct RuntimeConfig {
  bool headless = true;             ///< no window, software rendering into a surface
  bool render = true;               ///< false: skip rendering entirely (fast tests)
  int screenWidth = 640, screenHeight = 960;  ///< device pixels
  std::string assetsDir = ENGINE_DEFAULT_ASSETS_DIR;
  std::string dataDir;              ///< documents directory; empty = the default place
  /// The game's names: the window's title, and its folder in the user's data directory
  /// (the default place of the documents directory). The game sets both at start-up.
  std::string title;
  std::string dataFolder;
  Audio::Backend audio = Audio::Backend::Recording;
  std::string tracePath;            ///< --trace
  /// --frame-times: one line per frame with the wall-clock cost of its update and its drawing
  /// (a developer's measure of dropped frames; empty = not written).
  std::string frameTimesPath;
};

class Runtime {
 public:
  explicit Runtime(const RuntimeConfig& config);
  ~Runtime();
  /// The one runtime of the process (set by the constructor, cleared by the destructor).
  static Runtime& current();
  static bool exists();

  // Services.
  Group& stage() { return *stage_; }
  SceneManager& scenes() { return scenes_; }
  TouchDispatcher& touch() { return touch_; }
  Timers& timers() { return timers_; }
  Tweens& tweens() { return tweens_; }
  Physics& physics() { return *physics_; }
  Audio& audio() { return *audio_; }
  Storage& storage() { return *storage_; }
  System& system() { return system_; }
  Trace& trace() { return trace_; }
  Fonts& fonts() { return fonts_; }
  Renderer* renderer() { return renderer_.get(); }
  const RuntimeConfig& config() const { return config_; }

  /// Visible content area (on taller screens the height exceeds 960 and the top is < 0).
  float actualContentWidth() const;
  float actualContentHeight() const;
  float screenOriginX() const;  ///< content x of the screen's left edge
  float screenOriginY() const;  ///< content y of the screen's top edge

  /// Per-frame listeners, run after tweens in the order added. One added during a frame
  /// (by a handler, a scene's show, a timer, a tween) first runs in the next frame.
  int addFrameListener(std::function<void()> fn, std::weak_ptr<void> owner = {});
  void removeFrameListener(int id);

  /// Queue input for the next frame's input stage (content coordinates).
  void queueTouch(TouchPhase phase, float x, float y);
  void queueSuspend();
  void queueResume();

  /// The letterbox of the screen (from the renderer, or computed when rendering is off).
  const Letterbox& letterbox() const { return box_; }

  /// Run one frame on the virtual clock.
  void frame();
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  long frameNumber() const { return frame_; }
  double nowMs() const { return now_; }

  /// Run the real loop: SDL events, 30 frames per second, until quit or maxFrames (0 = none).
  /// Headless runs go as fast as they can.
  void run(long maxFrames = 0);
  void requestQuit() { quit_ = true; }
  bool quitRequested() const { return quit_; }

  /// Save the last rendered frame as PNG (renders first if nothing was rendered).
  bool screenshot(const std::string& path);

 private:
  void pumpSdlEvents();
  Vec2 windowToContent(float wx, float wy) const;
  RuntimeConfig config_;
  std::shared_ptr<Group> stage_;
  SceneManager scenes_;
  TouchDispatcher touch_;
  Timers timers_;
  Tweens tweens_;
  std::unique_ptr<Physics> physics_;
  std::unique_ptr<Audio> audio_;
  std::unique_ptr<Storage> storage_;
  System system_;
  Trace trace_;
  Fonts fonts_;
  std::unique_ptr<Renderer> renderer_;
  struct FrameListener {
    int id;
    std::function<void()> fn;
    std::weak_ptr<void> owner;
    bool hasOwner;
  };
  std::vector<FrameListener> frameListeners_;
  int nextListenerId_ = 1;
  struct QueuedInput {
    enum Kind { Touch, Suspend, Resume } kind;
    TouchPhase phase;
    float x, y;
  };
  std::vector<QueuedInput> input_;
  std::FILE* frameTimes_ = nullptr;
  long frame_ = 0;
  double now_ = 0;
  bool quit_ = false;
  uint32_t sdlSystems_ = 0;
  bool rendered_ = false;
  // Window runs: the mouse button is down / the finger followed (one touch at a time);
  // the window is minimised or in the background.
  bool touchHeld_ = false;
  bool fingerDown_ = false;
  int64_t finger_ = 0;
  bool suspended_ = false;
  Letterbox box_;
};

// Short forms for game code.
inline Runtime& rt() { return Runtime::current(); }

}  // namespace engine
