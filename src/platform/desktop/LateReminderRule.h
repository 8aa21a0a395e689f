#pragma once

#include <cstdint>

namespace platform {

// What becomes of a reminder once its moment is near or gone, judged on the wall clock
// alone, so that the time spent asleep or a clock set back or forward counts as it does
// for the person waiting. A reminder a little late (the machine woke, the session opened)
// is still worth showing; one much later is no longer a reminder, and the application's
// start-up turns it off.
class LateReminderRule {
 public:
  static constexpr std::int64_t GRACE_MS = 15LL * 60 * 1000;
  static constexpr std::int64_t DAY_MS = 24LL * 60 * 60 * 1000;

  enum class Verdict { Wait, Show, Missed };

  static Verdict judge(std::int64_t fireAtMs, std::int64_t nowMs);
  // A daily reminder's first moment after now: its time of day on a later day, in local
  // time (the process time zone).
  static std::int64_t nextDaily(std::int64_t fireAtMs, std::int64_t nowMs);
};

}  // namespace platform
