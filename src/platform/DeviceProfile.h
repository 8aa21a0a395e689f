#pragma once

#include <string>

#include "platform/DeviceRuntime.h"
#include "platform/LocationSensor.h"

namespace platform {

// One device that the desktop host (or the headless driver) emulates: what its runtime
// reports and which services it has. Plain data; the host defines the actual set.
struct DeviceProfile {
  enum class Location { None, Denied, Position };

  std::string name = "desktop";
  // In portrait: width below height.
  PixelSize resolution{640, 960};
  double dpi = 96;
  std::string manufacturer = "Desktop";
  std::string osName = "Linux";
  std::string runtimeVersion = "LNX 1,0,0,0";
  Orientation startOrientation = Orientation::Default;

  bool notifications = true;
  bool analytics = false;
  Location location = Location::None;
  // What the sensor delivers when location is Position.
  LocationFix position{};
};

}  // namespace platform
