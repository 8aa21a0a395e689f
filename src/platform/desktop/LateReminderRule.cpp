#include "platform/desktop/LateReminderRule.h"

namespace platform {

LateReminderRule::Verdict LateReminderRule::judge(std::int64_t fireAtMs, std::int64_t nowMs) {
  if (nowMs < fireAtMs) return Verdict::Wait;
  return nowMs - fireAtMs <= GRACE_MS ? Verdict::Show : Verdict::Missed;
}

std::int64_t LateReminderRule::nextDaily(std::int64_t fireAtMs, std::int64_t nowMs) {
  if (fireAtMs > nowMs) return fireAtMs;
  return fireAtMs + ((nowMs - fireAtMs) / DAY_MS + 1) * DAY_MS;
}

}  // namespace platform
