#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

struct LocationFix {
  double latitude = 0;
  double longitude = 0;
};

// One subscription to the sensor. Position updates and permission changes reach their
// slots while set; clearing a slot stops listening to that kind. Destroying the
// subscription ends both.
class LocationSubscription {
 public:
  virtual ~LocationSubscription() = default;
  virtual void setRequestedUpdateInterval(std::int64_t ms) = 0;

  std::function<void(const LocationFix&)> onUpdate;
  std::function<void(bool allowed)> onPermissionChange;
};

class LocationSensor {
 public:
  virtual ~LocationSensor() = default;
  virtual bool isSupported() const = 0;
  virtual bool permissionAllowed() const = 0;
  virtual std::unique_ptr<LocationSubscription> subscribe() = 0;
};

}  // namespace platform
