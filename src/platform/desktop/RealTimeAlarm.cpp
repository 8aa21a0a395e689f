/*
 * Puts a kernel timer for a wall-clock moment behind a callback on the main loop. arm() gives the
 * timerfd one absolute moment without a repeat; when it passes or the clock is set, the descriptor
 * becomes readable and the loop calls ready(), which rings the owner.
 */
#include "platform/desktop/RealTimeAlarm.h"

#include <poll.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/Log.h"

namespace platform {

RealTimeAlarm::RealTimeAlarm(MainLoop& loop, std::function<void()> ring)
    : fd_(::timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC)), ring_(std::move(ring)) {
  if (fd_ < 0) {
    logError("reminders: no wall-clock alarm: ", std::strerror(errno));
    return;
  }
  watch_ = loop.watch(fd_, POLLIN, [this](short) { ready(); });
}

RealTimeAlarm::~RealTimeAlarm() {
  // The loop stops watching before the descriptor is closed, so it never polls a closed or reused
  // number.
  watch_.reset();
  if (fd_ >= 0) ::close(fd_);
}

void RealTimeAlarm::arm(std::int64_t wallMs) {
  if (fd_ < 0) return;
  itimerspec spec{};
  // A negative moment leaves spec all zero, which disarms the timer; 1500 ms becomes 1 s and
  // 500,000,000 ns.
  if (wallMs >= 0) {
    spec.it_value.tv_sec = wallMs / 1000;
    spec.it_value.tv_nsec = (wallMs % 1000) * 1'000'000;
    // A moment of zero would disarm it.
    if (spec.it_value.tv_sec == 0 && spec.it_value.tv_nsec == 0) spec.it_value.tv_nsec = 1;
  }
  if (::timerfd_settime(fd_, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &spec, nullptr) != 0)
    logError("reminders: cannot set the wall-clock alarm: ", std::strerror(errno));
}

void RealTimeAlarm::ready() {
  std::uint64_t expirations = 0;
  const ssize_t n = ::read(fd_, &expirations, sizeof expirations);
  // ECANCELED: the clock was set. Either way the owner looks again and re-arms.
  if (n < 0 && errno == EAGAIN) return;
  if (ring_) ring_();
}

}  // namespace platform
