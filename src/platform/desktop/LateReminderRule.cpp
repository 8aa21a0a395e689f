#include "platform/desktop/LateReminderRule.h"

#include <ctime>

namespace platform {

LateReminderRule::Verdict LateReminderRule::judge(std::int64_t fireAtMs, std::int64_t nowMs) {
  if (nowMs < fireAtMs) return Verdict::Wait;
  return nowMs - fireAtMs <= GRACE_MS ? Verdict::Show : Verdict::Missed;
}

std::int64_t LateReminderRule::nextDaily(std::int64_t fireAtMs, std::int64_t nowMs) {
  if (fireAtMs > nowMs) return fireAtMs;
  // The same time of day on a later day of the local calendar: a reminder for 18:00 stays
  // at 18:00 when the clocks go forward or back.
  const auto seconds = static_cast<std::time_t>(fireAtMs / 1000);
  const std::int64_t millis = fireAtMs % 1000;
  std::tm local{};
  if (!localtime_r(&seconds, &local)) return fireAtMs + ((nowMs - fireAtMs) / DAY_MS + 1) * DAY_MS;
  // Whole 24-hour days gone are never more than the calendar days gone.
  for (std::int64_t days = (nowMs - fireAtMs) / DAY_MS;; ++days) {
    std::tm next = local;
    next.tm_mday += static_cast<int>(days);
    next.tm_isdst = -1;
    const std::time_t at = std::mktime(&next);
    if (at == static_cast<std::time_t>(-1)) return fireAtMs + (days + 1) * DAY_MS;
    const std::int64_t atMs = static_cast<std::int64_t>(at) * 1000 + millis;
    if (atMs > nowMs) return atMs;
  }
}

}  // namespace platform
