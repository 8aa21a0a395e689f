#pragma once

#include <cstdint>
#include <memory>

#include "platform/DeviceProfile.h"
#include "platform/LocationSensor.h"
#include "platform/TimerQueue.h"

namespace platform {

// The location sensor of the emulated device, as its profile says: none, one whose
// access is denied, or one that reports the profile's position shortly after a
// subscription starts and then at the interval the subscription asks for.
class DesktopLocationSensor final : public LocationSensor {
 public:
  static constexpr std::int64_t FIRST_FIX_MS = 500;
  static constexpr std::int64_t DEFAULT_INTERVAL_MS = 3000;

  DesktopLocationSensor(TimerQueue& timers, const DeviceProfile& profile);

  bool isSupported() const override { return mode_ != DeviceProfile::Location::None; }
  bool permissionAllowed() const override { return mode_ == DeviceProfile::Location::Position; }
  std::unique_ptr<LocationSubscription> subscribe() override;

 private:
  TimerQueue& timers_;
  DeviceProfile::Location mode_;
  LocationFix position_;
};

}  // namespace platform
