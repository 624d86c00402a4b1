// Touches: one at a time, offered topmost first, consumed by a handler returning true.
#pragma once

#include <functional>
#include <memory>

#include "engine/Display.h"

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

const char* toString(TouchPhase phase);  ///< "began", "moved", "ended", "cancelled"

struct TouchEvent {
  TouchPhase phase = TouchPhase::Began;
  float x = 0, y = 0;            ///< content units
  float xStart = 0, yStart = 0;  ///< where the touch began
  DisplayObject* target = nullptr;  ///< the object the event is offered to (null for listeners)
};

/// Dispatches touches over the display tree.
///
/// Rules: an event is offered to the topmost object with a touch handler whose content
/// bounds contain the point, then to the ones below while no handler consumes it, then to
/// the whole-screen listeners. Objects that are invisible, at alpha 0, inside a group at
/// alpha 0 or invisible, or inside a hidden scene take none. An object holding the focus
/// gets every later event of that touch, wherever the finger is; what it does not consume
/// still reaches the whole-screen listeners. The focus ends with the touch (ended or
/// cancelled) unless released earlier. Moves and ends of a touch whose began was never
/// delivered (it began while blocked) are dropped.
class TouchDispatcher {
 public:
  using Listener = std::function<bool(const TouchEvent&)>;

  /// Give the touch focus to an object (null releases it).
  void setFocus(DisplayObject* object);
  DisplayObject* focus() const;

  /// Whole-screen listeners get every event no object consumed, in the order added.
  /// The owner's lifetime (optional) ends the listener automatically.
  int addListener(Listener listener, std::weak_ptr<void> owner = {});
  void removeListener(int id);

  /// Deliver one event now (the runtime calls this with queued input, during the input
  /// stage of a frame). `root` is the tree to search. An event at a non-finite point is
  /// dropped; when it would end the touch held, that touch is cancelled at its last point.
  void dispatch(Group& root, TouchPhase phase, float x, float y);

  /// While blocked (a scene transition runs), events are dropped; a touch that began
  /// before gets a cancelled event (at its last point) for its focus holder, and for the
  /// whole-screen listeners when no holder consumes it, and the rest of it is dropped.
  void setBlocked(bool blocked);
  bool blocked() const { return blocked_; }
  /// True between a touch's began and its end.
  bool touchDown() const { return touchDown_; }

  /// Drop every listener and the focus (the runtime's tear-down).
  void clear();

 private:
  bool offer(DisplayObject& object, const TouchEvent& event);
  void toListeners(const TouchEvent& event);

  struct Entry {
    int id;
    Listener fn;
    std::weak_ptr<void> owner;
    bool hasOwner;
  };
  std::weak_ptr<DisplayObject> focus_;
  std::vector<Entry> listeners_;
  int nextId_ = 1;
  bool blocked_ = false;
  bool touchDown_ = false;
  float xStart_ = 0, yStart_ = 0;
  float lastX_ = 0, lastY_ = 0;
};

}  // namespace engine
