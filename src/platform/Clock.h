#pragma once

#include <cstdint>

namespace platform {

class TimerQueue;

// Where time comes from. Wall time is milliseconds since 1 January 1970 (UTC), at full
// 64-bit width; monotonic time only ever grows and is what timers run on. Calendar
// work in local time uses the process time zone (TZ).
class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::int64_t wallMs() const = 0;
  virtual std::int64_t monotonicMs() const = 0;

 protected:
  friend class TimerQueue;
  // A clock that drives time itself (the manual clock) needs to know the queues that
  // run on it; the system clock does not.
  virtual void attach(TimerQueue&) {}
  virtual void detach(TimerQueue&) {}
};

}  // namespace platform
