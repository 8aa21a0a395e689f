#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/Clock.h"
#include "platform/Timer.h"

namespace platform {

// One-shot and repeating timers on a clock's monotonic time. Timers fire from
// fireDue(), which the main loop calls once a frame (and the manual clock calls while
// it advances), in order of due time and, for equal times, of scheduling.
class TimerQueue {
 public:
  using Callback = std::function<void()>;

  explicit TimerQueue(Clock& clock);
  ~TimerQueue();
  TimerQueue(const TimerQueue&) = delete;
  TimerQueue& operator=(const TimerQueue&) = delete;

  Timer once(std::int64_t delayMs, Callback callback);
  // intervalMs must be positive; the first call comes one interval from now.
  Timer repeat(std::int64_t intervalMs, Callback callback);

  // Fires every timer due at or before the clock's present monotonic time, including
  // timers that those callbacks schedule for no later than now.
  void fireDue();
  std::optional<std::int64_t> nextDue() const;
  std::size_t pending() const;

  Clock& clock() const { return clock_; }

 private:
  Clock& clock_;
  std::shared_ptr<detail::TimerQueueState> state_;
};

}  // namespace platform
