// Tweens of a display object's position, scale, alpha and rotation on the virtual clock.
#include "engine/Tweens.h"

#include <algorithm>

namespace engine {

float ease(Easing e, float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (e) {
    case Easing::OutBack: {
      // Overshoots by about 10% and settles back (the usual back-out with s = 1.70158).
      const float s = 1.70158f;
      const float u = t - 1;
      // Halfway, t = 0.5 gives u = -0.5 and 0.25 * 0.351 + 1, about 1.088: already past the end
      // value, to which it then falls back.
      return u * u * ((s + 1) * u + s) + 1;
    }
    case Easing::Linear:
      break;
  }
  return t;
}

struct Tweens::Tween {
  uint64_t id = 0;
  std::weak_ptr<DisplayObject> target;
  TweenTo to;
  TweenOptions options;
  double start = 0;  // virtual ms when the values start to move (after the delay)
  bool started = false;
  // advance() walks a copy of the list, so erasing a tween there does not stop it; this flag,
  // shared through the pointer, does.
  bool over = false;  // completed or cancelled
  float x0 = 0, y0 = 0, xs0 = 1, ys0 = 1, a0 = 1, r0 = 0;

  void takeStart(const DisplayObject& o) {
    x0 = o.x, y0 = o.y, xs0 = o.xScale, ys0 = o.yScale, a0 = o.alpha, r0 = o.rotation;
    started = true;
  }
  void apply(DisplayObject& o, float k) const {
    auto mix = [k](float a, float b) { return a + (b - a) * k; };
    if (to.x) o.x = mix(x0, *to.x);
    if (to.y) o.y = mix(y0, *to.y);
    if (to.xScale) o.xScale = mix(xs0, *to.xScale);
    if (to.yScale) o.yScale = mix(ys0, *to.yScale);
    if (to.alpha) o.alpha = mix(a0, *to.alpha);
    if (to.rotation) o.rotation = mix(r0, *to.rotation);
  }
  // Assigns the end values directly, because a + (b - a) in floats may miss b by a rounding error.
  void applyEnd(DisplayObject& o) const {
    if (to.x) o.x = *to.x;
    if (to.y) o.y = *to.y;
    if (to.xScale) o.xScale = *to.xScale;
    if (to.yScale) o.yScale = *to.yScale;
    if (to.alpha) o.alpha = *to.alpha;
    if (to.rotation) o.rotation = *to.rotation;
  }
};

Handle Tweens::to(const DisplayPtr& target, TweenTo to, TweenOptions options) {
  if (!target || target->destroyed()) return {};
  auto t = std::make_shared<Tween>();
  t->id = nextId_++;
  t->target = target;
  t->to = to;
  t->start = now_ + std::max(0.0, options.delay);
  t->options = std::move(options);
  // Without a delay the start values are those of this moment, so later changes to the tweened
  // fields are overwritten at the next advance. A delayed tween takes them in advance(), once its
  // start is reached.
  if (t->options.delay <= 0) t->takeStart(*target);
  tweens_.push_back(t);
  return Handle{t->id};
}

void Tweens::cancel(Handle& h) {
  if (h.id != 0) {
    auto it = std::find_if(tweens_.begin(), tweens_.end(), [&](auto& t) { return t->id == h.id; });
    if (it != tweens_.end()) {
      (*it)->over = true;
      tweens_.erase(it);
    }
  }
  h.id = 0;
}

bool Tweens::running(Handle h) const {
  if (h.id == 0) return false;
  return std::any_of(tweens_.begin(), tweens_.end(), [&](auto& t) { return t->id == h.id && !t->over; });
}

void Tweens::cancelAll(DisplayObject* target) {
  std::erase_if(tweens_, [&](const std::shared_ptr<Tween>& t) {
    auto o = t->target.lock();
    // A null target matches the tweens whose object no longer exists.
    if (o.get() != target) return false;
    t->over = true;
    return true;
  });
}

void Tweens::advance(double nowMs) {
  now_ = nowMs;
  // Work on a copy: callbacks may start or cancel tweens; new ones move from the next frame.
  std::vector<std::shared_ptr<Tween>> snapshot = tweens_;
  for (auto& t : snapshot) {
    if (t->over) continue;
    auto o = t->target.lock();
    if (!o || o->destroyed()) {
      t->over = true;  // its owner is gone: nothing more runs
      continue;
    }
    if (nowMs < t->start) continue;
    if (!t->started) t->takeStart(*o);
    double length = t->options.time;
    // With start 1000 and length 500, time 1250 gives k = 0.5. A length of zero or less completes
    // at once and avoids the division.
    double k = length <= 0 ? 1.0 : (nowMs - t->start) / length;
    // The slack lets a k that rounding left just under 1 finish in this frame instead of the next.
    if (k < 1.0 - 1e-9) {
      t->apply(*o, ease(t->options.easing, static_cast<float>(k)));
      continue;
    }
    // Marked and erased before onComplete runs, so the callback sees running() false for this
    // tween and may start another on the same target.
    t->over = true;
    t->applyEnd(*o);
    std::erase_if(tweens_, [&](auto& x) { return x == t; });
    if (t->options.onComplete) {
      auto done = std::move(t->options.onComplete);
      done();
    }
  }
  // Sweeps out the tweens whose target was found gone above; completed ones have already been
  // erased.
  std::erase_if(tweens_, [](auto& t) { return t->over; });
}

}  // namespace engine
