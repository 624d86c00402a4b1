// Short forms for the level's transitions: To().x(..).alpha(..) and over(ms, easing, ...).
#pragma once

#include <functional>

#include "engine/Tweens.h"

namespace game {

// Each setter returns the object itself, so calls chain; scale() sets both axes.
struct To {
  engine::TweenTo t;
  To& x(float v) { t.x = v; return *this; }
  To& y(float v) { t.y = v; return *this; }
  To& scale(float v) { t.xScale = v; t.yScale = v; return *this; }
  To& alpha(float v) { t.alpha = v; return *this; }
  To& rotation(float v) { t.rotation = v; return *this; }
  // Lets a finished chain be passed directly where a TweenTo is expected.
  operator engine::TweenTo() const { return t; }
};

// Without further arguments the tween is linear, undelayed and has no callback; a delay alone
// needs {} for onComplete, as in over(300, easing, {}, 200).
inline engine::TweenOptions over(double ms, engine::Easing easing = engine::Easing::Linear,
                                 std::function<void()> onComplete = {}, double delay = 0) {
  engine::TweenOptions o;
  o.time = ms;
  o.easing = easing;
  o.delay = delay;
  o.onComplete = std::move(onComplete);
  return o;
}

}  // namespace game
