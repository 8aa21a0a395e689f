/*
 * Emulates location updates by reporting one fixed position again and again. Each subscription
 * owns a one-shot timer that every delivery renews; without permission no timer is started, so the
 * subscription exists but stays silent.
 */
#include "platform/desktop/DesktopLocationSensor.h"

#include "platform/Timer.h"

namespace platform {

namespace {

class EmulatedSubscription final : public LocationSubscription {
 public:
  EmulatedSubscription(TimerQueue& timers, LocationFix position, bool delivers)
      : timers_(timers), position_(position), delivers_(delivers) {
    if (delivers_) next_ = timers_.once(DesktopLocationSensor::FIRST_FIX_MS, [this] { deliver(); });
  }

  // The timer already waiting keeps its delay; the new interval counts from the next delivery.
  // With the defaults, fixes come 500, 3500 and 6500 ms after the start.
  void setRequestedUpdateInterval(std::int64_t ms) override { intervalMs_ = ms > 0 ? ms : 1; }

 private:
  void deliver() {
    // Schedule first: the listener may end this subscription.
    next_ = timers_.once(intervalMs_, [this] { deliver(); });
    auto listener = onUpdate;
    if (listener) listener(position_);
  }

  TimerQueue& timers_;
  LocationFix position_;
  bool delivers_;
  std::int64_t intervalMs_ = DesktopLocationSensor::DEFAULT_INTERVAL_MS;
  Timer next_;
};

}  // namespace

DesktopLocationSensor::DesktopLocationSensor(TimerQueue& timers, const DeviceProfile& profile)
    : timers_(timers), mode_(profile.location), position_(profile.position) {}

std::unique_ptr<LocationSubscription> DesktopLocationSensor::subscribe() {
  return std::make_unique<EmulatedSubscription>(timers_, position_, permissionAllowed());
}

}  // namespace platform
