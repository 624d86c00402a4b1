// Tweened transitions of a display object's x, y, xScale, yScale, alpha and rotation.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Display.h"
#include "engine/Timers.h"

namespace engine {

enum class Easing { Linear, OutBack };

/// The end values to reach; fields left empty are not touched. Written with designated
/// initializers: `{.x = 320, .alpha = 0}`.
struct TweenTo {
  std::optional<float> x = {}, y = {}, xScale = {}, yScale = {}, alpha = {}, rotation = {};
};

struct TweenOptions {
  double time = 500;   ///< ms
  double delay = 0;    ///< ms before it starts; start values are taken when it starts
  Easing easing = Easing::Linear;
  std::function<void()> onComplete = {};  ///< after the end values are set
};

/// Tweens advance once per frame, after the timer pass. A tween belongs to its target:
/// it stops when the target is destroyed. Cancelling leaves the target where it is and
/// never calls onComplete.
class Tweens {
 public:
  Handle to(const DisplayPtr& target, TweenTo to, TweenOptions options = {});
  void cancel(Handle& h);  ///< idempotent; clears the handle
  bool running(Handle h) const;
  /// Cancel every tween of one target.
  void cancelAll(DisplayObject* target);

  /// Internal: advance to virtual time `nowMs`.
  void advance(double nowMs);
  void setNow(double nowMs) { now_ = nowMs; }
  size_t size() const { return tweens_.size(); }
  /// Drop every tween without completing it (the runtime's tear-down).
  void clear() { tweens_.clear(); }

 private:
  struct Tween;
  std::vector<std::shared_ptr<Tween>> tweens_;
  uint64_t nextId_ = 1;
  double now_ = 0;
};

/// The easing curves, t in 0..1.
float ease(Easing e, float t);

}  // namespace engine
