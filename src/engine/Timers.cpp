// One-shot and repeating timers on the virtual clock.
#include "engine/Timers.h"

#include <algorithm>

namespace engine {

namespace {
// Virtual times are sums of frame lengths; a due time equal to "now" within this much
// counts as reached (a 3000 ms timer fires on frame 90, not 91).
constexpr double kDueSlackMs = 1e-6;
}  // namespace

Handle Timers::after(double ms, std::function<void()> fn, std::weak_ptr<void> owner) {
  return every(ms, 1, std::move(fn), std::move(owner));
}

Handle Timers::every(double ms, int count, std::function<void()> fn, std::weak_ptr<void> owner) {
  if (ms < 0) ms = 0;
  Timer t;
  t.id = nextId_++;
  t.due = now_ + ms;
  t.period = ms;
  t.remaining = count <= 0 ? -1 : count;
  t.fn = std::move(fn);
  t.hasOwner = isOwned(owner);
  t.owner = std::move(owner);
  t.seq = nextSeq_++;
  timers_.push_back(std::move(t));
  return Handle{timers_.back().id};
}

void Timers::cancel(Handle& h) {
  if (h.id != 0) {
    auto it = std::find_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.id == h.id; });
    if (it != timers_.end()) timers_.erase(it);
  }
  h.id = 0;
}

bool Timers::pending(Handle h) const {
  if (h.id == 0) return false;
  return std::any_of(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.id == h.id; });
}

void Timers::runPass(double nowMs) {
  now_ = nowMs;
  // Drop timers whose owner is gone, then take the ones due now, earliest first.
  std::erase_if(timers_, [](const Timer& t) { return t.hasOwner && t.owner.expired(); });
  struct Due {
    double due;
    uint64_t seq, id;
  };
  std::vector<Due> due;
  for (const Timer& t : timers_)
    if (t.due <= nowMs + kDueSlackMs) due.push_back({t.due, t.seq, t.id});
  std::sort(due.begin(), due.end(), [](const Due& a, const Due& b) {
    return a.due != b.due ? a.due < b.due : a.seq < b.seq;
  });
  for (const Due& d : due) {
    // A callback earlier in this pass may have cancelled this one or destroyed its owner.
    auto it = std::find_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.id == d.id; });
    if (it == timers_.end()) continue;
    if (it->hasOwner && it->owner.expired()) {
      timers_.erase(it);
      continue;
    }
    std::function<void()> fn;
    if (it->remaining == 1) {
      fn = std::move(it->fn);
      timers_.erase(it);
    } else {
      fn = it->fn;
      if (it->remaining > 0) --it->remaining;
      // The next firing counts from this due time, so a repeat keeps its rhythm; it fires
      // at most once per pass even when the period is shorter than a frame.
      it->due += it->period;
    }
    if (fn) fn();
  }
}

}  // namespace engine
