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
  // Drop timers whose owner is gone, then fire what is due, earliest due first. A repeat
  // fires once for every period that has elapsed, each firing in its place among the
  // others; a repeat of period 0 fires once a pass (it would never catch up). Timers
  // started during the pass wait for the next one.
  std::erase_if(timers_, [](const Timer& t) { return t.hasOwner && t.owner.expired(); });
  const uint64_t lastSeq = nextSeq_ - 1;
  std::vector<uint64_t> firedOnce;  // period-0 repeats already fired in this pass
  for (;;) {
    // A callback may have cancelled or added timers, or destroyed an owner: look afresh.
    auto next = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
      if (it->seq > lastSeq || it->due > nowMs + kDueSlackMs) continue;
      if (it->period <= 0 && std::find(firedOnce.begin(), firedOnce.end(), it->id) != firedOnce.end())
        continue;
      if (next == timers_.end() || it->due < next->due || (it->due == next->due && it->seq < next->seq))
        next = it;
    }
    if (next == timers_.end()) break;
    if (next->hasOwner && next->owner.expired()) {
      timers_.erase(next);
      continue;
    }
    std::function<void()> fn;
    if (next->remaining == 1) {
      fn = std::move(next->fn);
      timers_.erase(next);
    } else {
      fn = next->fn;
      if (next->remaining > 0) --next->remaining;
      // The next firing counts from this due time, so a repeat keeps its rhythm.
      next->due += next->period;
      if (next->period <= 0) firedOnce.push_back(next->id);
    }
    if (fn) fn();
  }
}

}  // namespace engine
