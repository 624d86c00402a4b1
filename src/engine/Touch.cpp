// Touch dispatch over the display tree: topmost first, focus, whole-screen listeners.
#include "engine/Touch.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Timers.h"

namespace engine {

const char* toString(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began: return "began";
    case TouchPhase::Moved: return "moved";
    case TouchPhase::Ended: return "ended";
    case TouchPhase::Cancelled: return "cancelled";
  }
  return "?";
}

namespace {

// Collects, topmost first, every object with a handler whose bounds hold the point.
// Invisible or alpha-0 objects and groups are skipped with their whole subtree. A group's
// own handler comes after its children (they are drawn over it).
void collect(const DisplayPtr& o, float x, float y, std::vector<std::weak_ptr<DisplayObject>>& out) {
  if (!o || o->destroyed() || !o->isVisible || o->alpha <= 0) return;
  if (auto* g = dynamic_cast<Group*>(o.get())) {
    const auto& kids = g->children();
    for (size_t i = kids.size(); i-- > 0;) collect(kids[i], x, y, out);
  }
  if (o->hasTouchHandler() && o->contentBounds().contains(x, y)) out.push_back(o);
}

}  // namespace

void TouchDispatcher::setFocus(DisplayObject* object) {
  if (!object) {
    focus_.reset();
    return;
  }
  focus_ = object->weak_from_this();
}

DisplayObject* TouchDispatcher::focus() const {
  auto f = focus_.lock();
  return f && !f->destroyed() ? f.get() : nullptr;
}

int TouchDispatcher::addListener(Listener listener, std::weak_ptr<void> owner) {
  bool owned = isOwned(owner);
  listeners_.push_back({nextId_, std::move(listener), std::move(owner), owned});
  return nextId_++;
}

void TouchDispatcher::removeListener(int id) {
  std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

void TouchDispatcher::clear() {
  listeners_.clear();
  focus_.reset();
  touchDown_ = false;
}

void TouchDispatcher::toListeners(const TouchEvent& event) {
  std::erase_if(listeners_, [](const Entry& e) { return e.hasOwner && e.owner.expired(); });
  // A listener may add or remove listeners; the ones present now get the event, unless
  // removed on the way.
  std::vector<int> ids;
  for (const Entry& e : listeners_) ids.push_back(e.id);
  TouchEvent ev = event;
  ev.target = nullptr;
  for (int id : ids) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(), [id](const Entry& e) { return e.id == id; });
    if (it == listeners_.end() || (it->hasOwner && it->owner.expired())) continue;
    Listener fn = it->fn;  // the listener may remove itself while it runs
    if (fn && fn(ev)) return;
  }
}

bool TouchDispatcher::offer(DisplayObject& object, const TouchEvent& event) {
  if (object.destroyed() || !object.hasTouchHandler()) return false;
  TouchEvent ev = event;
  ev.target = &object;
  TouchHandler fn = object.touchHandler();  // the handler may replace itself
  return fn(ev);
}

void TouchDispatcher::dispatch(Group& root, TouchPhase phase, float x, float y) {
  if (blocked_) return;
  if (!std::isfinite(x) || !std::isfinite(y)) {
    // No point of the screen: dropped. The end of a held touch still ends it, as a
    // cancel at its last point, so that no press stays held.
    bool ends = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
    if (!ends || !touchDown_) return;
    phase = TouchPhase::Cancelled;
    x = lastX_;
    y = lastY_;
  }
  if (phase == TouchPhase::Began) {
    // One touch at a time: a new touch ends whatever focus the last one left behind.
    focus_.reset();
    touchDown_ = true;
    xStart_ = x;
    yStart_ = y;
  } else if (!touchDown_) {
    return;  // the rest of a touch that began while touches were blocked
  }
  lastX_ = x;
  lastY_ = y;
  TouchEvent event;
  event.phase = phase;
  event.x = x;
  event.y = y;
  event.xStart = xStart_;
  event.yStart = yStart_;
  bool ends = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;

  if (auto f = focus_.lock(); f && !f->destroyed()) {
    bool consumed = offer(*f, event);
    if (!consumed) toListeners(event);
  } else {
    std::vector<std::weak_ptr<DisplayObject>> hits;
    collect(root.shared_from_this(), x, y, hits);
    bool consumed = false;
    for (auto& w : hits) {
      auto o = w.lock();
      if (!o || o->destroyed()) continue;
      if (offer(*o, event)) {
        consumed = true;
        break;
      }
    }
    if (!consumed) toListeners(event);
  }
  if (ends) {
    focus_.reset();
    touchDown_ = false;
  }
}

void TouchDispatcher::setBlocked(bool blocked) {
  if (blocked && !blocked_ && touchDown_) {
    // The touch in progress will get no more events: tell whoever follows it.
    TouchEvent event;
    event.phase = TouchPhase::Cancelled;
    event.x = lastX_;
    event.y = lastY_;
    event.xStart = xStart_;
    event.yStart = yStart_;
    bool consumed = false;
    if (auto f = focus_.lock(); f && !f->destroyed()) consumed = offer(*f, event);
    if (!consumed) toListeners(event);
    focus_.reset();
    touchDown_ = false;
  }
  blocked_ = blocked;
}

}  // namespace engine
