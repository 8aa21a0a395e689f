/*
 * Virtual time hops from one due time to the next across the attached queues, firing at each stop,
 * then covers what remains up to the target.
 */
#include "platform/ManualClock.h"

#include <algorithm>
#include <cassert>
#include <optional>

#include "platform/TimerQueue.h"

namespace platform {

ManualClock::ManualClock(std::int64_t wallStartMs, std::int64_t monotonicStartMs)
    : wall_(wallStartMs), monotonic_(monotonicStartMs) {}

ManualClock::~ManualClock() { assert(queues_.empty() && "a TimerQueue outlived its clock"); }

void ManualClock::advance(std::int64_t ms) {
  assert(ms >= 0);
  const std::int64_t target = monotonic_ + ms;
  for (;;) {
    std::optional<std::int64_t> next;
    for (TimerQueue* q : queues_) {
      auto due = q->nextDue();
      if (due && (!next || *due < *next)) next = due;
    }
    if (!next || *next > target) break;
    // A timer already overdue gives a step of zero, so time never runs backwards: at 100 with a
    // due time of 90, max(90, 100) - 100 = 0.
    const std::int64_t step = std::max<std::int64_t>(*next, monotonic_) - monotonic_;
    monotonic_ += step;
    wall_ += step;
    // Copy: a callback may create or destroy a queue.
    std::vector<TimerQueue*> queues = queues_;
    for (TimerQueue* q : queues) {
      // An earlier callback may have destroyed this queue, so the copied pointer is used only
      // while queues_ still holds it.
      if (std::find(queues_.begin(), queues_.end(), q) != queues_.end()) q->fireDue();
    }
  }
  // Needs the old monotonic_, so it comes before the assignment below.
  wall_ += target - monotonic_;
  monotonic_ = target;
}

void ManualClock::attach(TimerQueue& queue) { queues_.push_back(&queue); }

void ManualClock::detach(TimerQueue& queue) {
  queues_.erase(std::remove(queues_.begin(), queues_.end(), &queue), queues_.end());
}

}  // namespace platform
