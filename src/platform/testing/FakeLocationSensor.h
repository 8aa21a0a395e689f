#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/DeviceProfile.h"
#include "platform/LocationSensor.h"
#include "platform/TimerQueue.h"

namespace platform {

// A location sensor the test drives. Modes: no sensor, a sensor whose access is
// denied, or one that allows access and, after each subscription, delivers its set
// position through the timer queue. fix() delivers a further position at once.
class FakeLocationSensor final : public LocationSensor {
 public:
  using Mode = DeviceProfile::Location;

  explicit FakeLocationSensor(TimerQueue& timers, Mode mode = Mode::None, LocationFix position = {});
  ~FakeLocationSensor() override;

  void setMode(Mode mode, LocationFix position = {});

  // Delivers a position to every subscription that listens for positions.
  void fix(double latitude, double longitude);
  // Changes the permission and tells every subscription that listens for it.
  void setPermission(bool allowed);

  // Every interval any subscription asked for, in order.
  const std::vector<std::int64_t>& requestedIntervals() const { return shared_->intervals; }
  // Subscriptions alive now.
  std::size_t subscriptionCount() const { return shared_->live.size(); }
  std::size_t listeningCount() const;

  bool isSupported() const override { return mode_ != Mode::None; }
  bool permissionAllowed() const override { return isSupported() && shared_->allowed; }
  std::unique_ptr<LocationSubscription> subscribe() override;

  struct Shared {
    std::vector<LocationSubscription*> live;
    std::vector<std::int64_t> intervals;
    bool allowed = false;
    std::optional<LocationFix> position;
  };

 private:
  TimerQueue& timers_;
  Mode mode_ = Mode::None;
  std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
};

}  // namespace platform
