#pragma once

#include <vector>

#include "platform/Clock.h"

namespace platform {

// Virtual time for tests and the headless driver: time moves only through advance(),
// which fires every timer that falls due on the way, in order, each at its own moment
// (a timer that schedules another sees the clock at its own due time).
class ManualClock final : public Clock {
 public:
  explicit ManualClock(std::int64_t wallStartMs = 0, std::int64_t monotonicStartMs = 0);
  ~ManualClock() override;

  std::int64_t wallMs() const override { return wall_; }
  std::int64_t monotonicMs() const override { return monotonic_; }

  void advance(std::int64_t ms);
  // Jumps the wall clock (a change of the device's time); monotonic time is unchanged.
  void setWallMs(std::int64_t wallMs) { wall_ = wallMs; }

 protected:
  void attach(TimerQueue& queue) override;
  void detach(TimerQueue& queue) override;

 private:
  std::int64_t wall_;
  std::int64_t monotonic_;
  std::vector<TimerQueue*> queues_;
};

}  // namespace platform
