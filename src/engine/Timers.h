// One-shot and repeating timers on the virtual clock of the frame loop.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

/// A handle to a timer or a tween. Default-constructed handles name nothing; cancelling
/// one, or cancelling twice, does nothing.
struct Handle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

/// True when `owner` was given at all (an expired owner is still "given": it never fires).
inline bool isOwned(const std::weak_ptr<void>& owner) {
  std::weak_ptr<void> none;
  return owner.owner_before(none) || none.owner_before(owner);
}

/// Timers fire during the timer pass of a frame, earliest due first (ties in creation
/// order). A repeating timer fires once for every period elapsed by the pass, so one
/// shorter than a frame fires several times in a pass, each firing in its place among the
/// other timers; a repeat of period 0 fires once a pass. A one-shot timer fires once. A
/// timer started during a pass first fires at a later pass; one of 0.1 ms started now
/// fires at the next. A timer whose owner has been destroyed never fires and is dropped.
class Timers {
 public:
  /// Fire once, `ms` milliseconds from now.
  Handle after(double ms, std::function<void()> fn, std::weak_ptr<void> owner = {});
  /// Fire `count` times (0 = without end), every `ms` milliseconds.
  Handle every(double ms, int count, std::function<void()> fn, std::weak_ptr<void> owner = {});
  void cancel(Handle& h);  ///< idempotent; clears the handle
  bool pending(Handle h) const;

  /// Internal: the runtime's timer pass at virtual time `nowMs`.
  void runPass(double nowMs);
  void setNow(double nowMs) { now_ = nowMs; }
  double now() const { return now_; }
  size_t size() const { return timers_.size(); }
  /// Drop every timer without running it (the runtime's tear-down).
  void clear() { timers_.clear(); }

 private:
  struct Timer {
    uint64_t id;
    double due, period;
    int remaining;  // -1 = without end
    std::function<void()> fn;
    std::weak_ptr<void> owner;
    bool hasOwner;
    uint64_t seq;
  };
  std::vector<Timer> timers_;
  uint64_t nextId_ = 1, nextSeq_ = 1;
  double now_ = 0;
};

}  // namespace engine
