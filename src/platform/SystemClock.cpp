/*
 * Reads the standard clocks and truncates to whole milliseconds.
 */
#include "platform/SystemClock.h"

#include <chrono>

namespace platform {

std::int64_t SystemClock::wallMs() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// steady_clock never goes back but has no fixed epoch, so only differences between readings mean
// anything.
std::int64_t SystemClock::monotonicMs() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace platform
