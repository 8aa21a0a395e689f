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
  std::string runtimeVersion = "LNX 2.4.0";
  Orientation startOrientation = Orientation::Default;
  // A desktop window rather than a device screen: the stage is the window, at
  // whatever size the user gives it.
  bool windowed = false;

  bool notifications = true;
  bool analytics = false;
  Location location = Location::None;
  // What the sensor delivers when location is Position.
  LocationFix position{};
};

// A size as it stands in the given orientation (portrait: width no more than height).
inline PixelSize inOrientation(PixelSize size, bool portrait) {
  if ((size.width <= size.height) == portrait) return size;
  return {size.height, size.width};
}

}  // namespace platform
