// The runtime: engine services, the fixed frame and the real app loop.
#include "engine/Runtime.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {

Runtime* gCurrent = nullptr;

// The whole-seconds clock of headless runs: virtual time, so runs repeat exactly.
class VirtualSecondsClock : public SecondsClock {
 public:
  explicit VirtualSecondsClock(const Runtime& rt) : rt_(rt) {}
  int64_t nowSeconds() const override {
    return kVirtualEpoch + static_cast<int64_t>(std::floor(rt_.nowMs() / 1000.0));
  }
  static constexpr int64_t kVirtualEpoch = 1000;

 private:
  const Runtime& rt_;
};

// Shrinks a window size, keeping its shape, until it fits the desktop's usable area.
void fitToDesktop(int& w, int& h) {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
  // Leave room for the window's title bar and borders.
  double scale = std::min({1.0, 0.95 * usable.w / w, 0.92 * usable.h / h});
  if (scale < 1.0) {
    w = std::max(1, static_cast<int>(std::lround(w * scale)));
    h = std::max(1, static_cast<int>(std::lround(h * scale)));
  }
}

}  // namespace

Runtime& Runtime::current() {
  if (!gCurrent) {
    std::fprintf(stderr, "the engine was used before its runtime was made\n");
    std::abort();
  }
  return *gCurrent;
}

bool Runtime::exists() { return gCurrent != nullptr; }

Runtime::Runtime(const RuntimeConfig& config) : config_(config) {
  if (gCurrent) logError("a second runtime replaces the first one");
  gCurrent = this;
  stage_ = Group::make();
  stage_->name = "stage";
  scenes_.attach(*stage_, &touch_);

  if (!config_.headless) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {
      sdlSystems_ |= SDL_INIT_VIDEO | SDL_INIT_EVENTS;
      fitToDesktop(config_.screenWidth, config_.screenHeight);
    } else {
      logError(std::string("no video: ") + SDL_GetError() + "; running without a window");
      config_.headless = true;
    }
  }
  physics_ = std::make_unique<Physics>();
  audio_ = std::make_unique<Audio>(config_.audio, config_.assetsDir);  // opens the device itself, or warns once
  storage_ = std::make_unique<Storage>(config_.dataDir, config_.dataFolder);
  system_.openForReal = !config_.headless;
  if (config_.headless) system_.setClock(std::make_shared<VirtualSecondsClock>(*this));

  if (!config_.tracePath.empty()) trace_.open(config_.tracePath);
  if (!config_.frameTimesPath.empty()) {
    frameTimes_ = std::fopen(config_.frameTimesPath.c_str(), "w");
    if (frameTimes_)
      std::fputs("frame\tscene\tupdate_ms\tdraw_ms\n", frameTimes_);
    else
      logError("cannot write the frame times to " + config_.frameTimesPath);
  }
  scenes_.observer = [this](const std::string& scene, const char* call, const char* phase) {
    nlohmann::json f = {{"scene", scene}, {"call", call}};
    if (phase && *phase) f["phase"] = phase;
    trace_.event("scene", f);
  };
  audio_->observer = [this](const AudioEvent& e) {
    nlohmann::json f = {{"action", e.action}};
    if (!e.path.empty()) f["path"] = e.path;
    if (e.channel != kNoChannel) f["channel"] = e.channel;
    if (e.action == "play") f["loops"] = e.loops;
    trace_.event("audio", f);
  };
  storage_->observer = [this](const std::string& name) { trace_.event("write", {{"file", name}}); };

  if (config_.render) {
    ScreenConfig sc;
    sc.width = config_.screenWidth;
    sc.height = config_.screenHeight;
    sc.headless = config_.headless;
    sc.title = config_.title;
    renderer_ = std::make_unique<Renderer>(sc, config_.assetsDir, fonts_);
    if (!renderer_->ok()) logError("the renderer could not start; nothing will be drawn");
  }
  box_ = renderer_ && renderer_->ok() ? renderer_->letterbox()
                                      : Letterbox::fit(config_.screenWidth, config_.screenHeight);
}

Runtime::~Runtime() {
  // Everything that may hold a display object goes before the physics world, so that each
  // body is destroyed while its world still exists.
  stage_->clear();
  scenes_.clear();
  frameListeners_.clear();
  timers_.clear();
  tweens_.clear();
  touch_.clear();
  system_ = System{};
  input_.clear();
  renderer_.reset();
  fonts_.clear();
  physics_.reset();
  audio_.reset();
  storage_.reset();
  trace_.close();
  if (frameTimes_) std::fclose(frameTimes_);
  if (sdlSystems_) SDL_QuitSubSystem(sdlSystems_);
  if (gCurrent == this) gCurrent = nullptr;
}

float Runtime::actualContentWidth() const { return box_.visibleWidth; }
float Runtime::actualContentHeight() const { return box_.visibleHeight; }
float Runtime::screenOriginX() const { return box_.visibleLeft; }
float Runtime::screenOriginY() const { return box_.visibleTop; }

int Runtime::addFrameListener(std::function<void()> fn, std::weak_ptr<void> owner) {
  bool owned = isOwned(owner);
  frameListeners_.push_back({nextListenerId_, std::move(fn), std::move(owner), owned});
  return nextListenerId_++;
}

void Runtime::removeFrameListener(int id) {
  std::erase_if(frameListeners_, [id](const FrameListener& l) { return l.id == id; });
}

void Runtime::queueTouch(TouchPhase phase, float x, float y) {
  input_.push_back({QueuedInput::Touch, phase, x, y});
}
void Runtime::queueSuspend() { input_.push_back({QueuedInput::Suspend, TouchPhase::Cancelled, 0, 0}); }
void Runtime::queueResume() { input_.push_back({QueuedInput::Resume, TouchPhase::Cancelled, 0, 0}); }

void Runtime::frame() {
  const auto started = std::chrono::steady_clock::now();
  ++frame_;
  now_ = frame_ * 1000.0 / kFramesPerSecond;  // no drift from summing 33.33...
  trace_.setFrame(frame_);
  timers_.setNow(now_);
  tweens_.setNow(now_);
  // The per-frame listeners of this frame are those attached before it began: one attached
  // by a touch, a scene's show or hide, a timer or a tween first runs in the next frame.
  std::vector<int> listeners;
  listeners.reserve(frameListeners_.size());
  for (const FrameListener& l : frameListeners_) listeners.push_back(l.id);

  // 1. Input queued since the last frame; what handlers queue now waits for the next.
  std::vector<QueuedInput> input;
  input.swap(input_);
  // Once a touch has asked for a scene change, the frame's later touches belong to a screen
  // that is going: they do nothing (two taps of one frame never both act).
  const long changesBefore = scenes_.changesAsked();
  for (const QueuedInput& in : input) {
    switch (in.kind) {
      case QueuedInput::Touch: {
        nlohmann::json f = {{"phase", toString(in.phase)}, {"x", in.x}, {"y", in.y}};
        if (touch_.blocked()) {  // a scene transition runs: the touch is dropped
          f["blocked"] = true;
          trace_.event("touch", f);
        } else if (scenes_.changesAsked() != changesBefore ||
                   !(std::isfinite(in.x) && std::isfinite(in.y))) {
          // After a scene change, or at no point of the screen: dropped. A held touch
          // that ends at no point is given up, as a cancel at its last point.
          f["dropped"] = true;
          trace_.event("touch", f);
          if (scenes_.changesAsked() == changesBefore) touch_.dispatch(*stage_, in.phase, in.x, in.y);
        } else {
          trace_.event("touch", f);
          touch_.dispatch(*stage_, in.phase, in.x, in.y);
        }
        break;
      }
      case QueuedInput::Suspend:
        trace_.event("system", {{"type", "suspend"}});
        system_.dispatch(SystemEventType::ApplicationSuspend);
        break;
      case QueuedInput::Resume:
        trace_.event("system", {{"type", "resume"}});
        system_.dispatch(SystemEventType::ApplicationResume);
        break;
    }
  }
  // 2. Scene changes and transitions.
  scenes_.update(now_);
  // 3. One timer pass. 4. Tweens.
  timers_.runPass(now_);
  tweens_.advance(now_);
  // 5. Per-frame listeners attached before this frame and still attached, in the order added.
  std::erase_if(frameListeners_, [](const FrameListener& l) { return l.hasOwner && l.owner.expired(); });
  for (int id : listeners) {
    auto it = std::find_if(frameListeners_.begin(), frameListeners_.end(),
                           [id](const FrameListener& l) { return l.id == id; });
    if (it == frameListeners_.end() || (it->hasOwner && it->owner.expired())) continue;
    auto fn = it->fn;  // the listener may remove itself
    if (fn) fn();
  }
  // 6. Physics: two steps, contacts, bodies to display objects.
  physics_->frame();
  // 7. Render (window runs; headless runs render for screenshots only).
  const auto updated = std::chrono::steady_clock::now();
  if (!config_.headless && renderer_ && renderer_->ok()) {
    renderer_->render(*stage_);
    rendered_ = true;
  }
  if (frameTimes_) {
    using Ms = std::chrono::duration<double, std::milli>;
    const std::string scene = scenes_.currentName();
    std::fprintf(frameTimes_, "%ld\t%s\t%.2f\t%.2f\n", frame_, scene.empty() ? "-" : scene.c_str(),
                 Ms(updated - started).count(), Ms(std::chrono::steady_clock::now() - updated).count());
  }
}

Vec2 Runtime::windowToContent(float wx, float wy) const {
  float px = wx, py = wy;
  if (renderer_ && renderer_->raw()) {
    // Window coordinates differ from device pixels on high-density screens.
    int ww = 0, wh = 0, ow = 0, oh = 0;
    if (SDL_Window* win = SDL_RenderGetWindow(renderer_->raw())) SDL_GetWindowSize(win, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_->raw(), &ow, &oh);
    if (ww > 0 && wh > 0 && ow > 0 && oh > 0) {
      px = wx * ow / ww;
      py = wy * oh / wh;
    }
    return renderer_->toContent(px, py);
  }
  return {(px - box_.offsetX) / box_.scale, (py - box_.offsetY) / box_.scale};
}

void Runtime::pumpSdlEvents() {
  if (!(sdlSystems_ & SDL_INIT_EVENTS)) return;
  auto suspend = [&](bool on) {
    if (on == suspended_) return;
    suspended_ = on;
    if (on)
      queueSuspend();
    else
      queueResume();
  };
  auto windowSize = [&](float& w, float& h) {
    int iw = config_.screenWidth, ih = config_.screenHeight;
    if (renderer_ && renderer_->raw())
      if (SDL_Window* win = SDL_RenderGetWindow(renderer_->raw())) SDL_GetWindowSize(win, &iw, &ih);
    w = static_cast<float>(iw);
    h = static_cast<float>(ih);
  };
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        quit_ = true;
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        suspend(true);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        suspend(false);
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) suspend(true);
        if (e.window.event == SDL_WINDOWEVENT_RESTORED) suspend(false);
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        if (!touchHeld_ && !fingerDown_) {
          touchHeld_ = true;
          Vec2 p = windowToContent(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
          queueTouch(TouchPhase::Began, p.x, p.y);
        }
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || !touchHeld_) break;
        {
          Vec2 p = windowToContent(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
          queueTouch(TouchPhase::Moved, p.x, p.y);
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        if (touchHeld_) {
          touchHeld_ = false;
          Vec2 p = windowToContent(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
          queueTouch(TouchPhase::Ended, p.x, p.y);
        }
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // One touch at a time: the first finger down is followed, the others ignored.
        if (e.type == SDL_FINGERDOWN) {
          if (fingerDown_ || touchHeld_) break;
          fingerDown_ = true;
          finger_ = e.tfinger.fingerId;
        } else if (!fingerDown_ || e.tfinger.fingerId != finger_) {
          break;
        }
        float w, h;
        windowSize(w, h);
        Vec2 p = windowToContent(e.tfinger.x * w, e.tfinger.y * h);
        TouchPhase phase = e.type == SDL_FINGERDOWN   ? TouchPhase::Began
                           : e.type == SDL_FINGERUP   ? TouchPhase::Ended
                                                      : TouchPhase::Moved;
        if (e.type == SDL_FINGERUP) fingerDown_ = false;
        queueTouch(phase, p.x, p.y);
        break;
      }
      default:
        break;
    }
  }
}

void Runtime::run(long maxFrames) {
  const long first = frame_;
  double next = static_cast<double>(SDL_GetTicks64());
  while (!quit_ && (maxFrames <= 0 || frame_ - first < maxFrames)) {
    if (!config_.headless) pumpSdlEvents();
    if (quit_) break;
    frame();
    if (config_.headless) continue;  // as fast as it goes
    next += kFrameMs;
    double now = static_cast<double>(SDL_GetTicks64());
    if (next > now)
      SDL_Delay(static_cast<uint32_t>(next - now));
    else if (now - next > 250)
      next = now;  // far behind (a stall): do not race to catch up
  }
}

bool Runtime::screenshot(const std::string& path) {
  if (!renderer_ || !renderer_->ok()) {
    logError("no screenshot " + path + ": nothing is rendered in this run");
    return false;
  }
  // Headless runs draw only here; window runs draw the frame again, which is the same.
  renderer_->render(*stage_);
  rendered_ = true;
  return renderer_->screenshot(path);
}

}  // namespace engine
