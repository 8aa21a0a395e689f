#pragma once

#include <cstdint>
#include <functional>

#include "platform/MainLoop.h"
#include "platform/Subscription.h"

namespace platform {

// An alarm at a moment of the wall clock, on the main loop: it rings at that moment even
// when the machine slept through it (it rings on waking) and rings at once when the clock
// is set, so its owner can look again. Timers of the timer queue run on monotonic time,
// which stands still in a suspend and ignores a clock change: wrong for a time of day.
class RealTimeAlarm {
 public:
  RealTimeAlarm(MainLoop& loop, std::function<void()> ring);
  ~RealTimeAlarm();
  RealTimeAlarm(const RealTimeAlarm&) = delete;
  RealTimeAlarm& operator=(const RealTimeAlarm&) = delete;

  bool ok() const { return fd_ >= 0; }
  // A negative moment disarms it.
  void arm(std::int64_t wallMs);

 private:
  void ready();

  int fd_;
  std::function<void()> ring_;
  Subscription watch_;
};

}  // namespace platform
