#include "host/DeviceProfiles.h"

namespace host {

namespace {

using platform::DeviceProfile;
using platform::Orientation;

// A phone or tablet: every device service exists and the sensor knows where it is
// (central London, so practitioner searches near it find something).
DeviceProfile device(const char* name, int w, int h, double dpi, Orientation start, const char* manufacturer,
                     const char* os, const char* runtime) {
  DeviceProfile p;
  p.name = name;
  p.resolution = {w, h};
  p.dpi = dpi;
  p.startOrientation = start;
  p.manufacturer = manufacturer;
  p.osName = os;
  p.runtimeVersion = runtime;
  p.notifications = true;
  p.analytics = true;
  p.location = DeviceProfile::Location::Position;
  p.position = {51.5072, -0.1276};
  return p;
}

// A desktop window: no analytics client, no location sensor, and, on Windows and the
// Mac, no local notifications.
DeviceProfile window(const char* name, const char* manufacturer, const char* os, const char* runtime,
                     bool notifications) {
  DeviceProfile p;
  p.name = name;
  p.resolution = {640, 960};
  p.dpi = 96;
  p.startOrientation = Orientation::Default;
  p.manufacturer = manufacturer;
  p.osName = os;
  p.runtimeVersion = runtime;
  p.windowed = true;
  p.notifications = notifications;
  p.analytics = false;
  p.location = DeviceProfile::Location::None;
  return p;
}

// Phones and most tablets start upright; the landscape tablets start turned, since the
// runtime calls only the two upright orientations portrait.
constexpr Orientation NATURAL = Orientation::Default;
constexpr Orientation LANDSCAPE = Orientation::RotatedRight;

std::vector<DeviceProfile> build() {
  return {
      device("iphone3gs", 320, 480, 163, NATURAL, "Apple iOS", "iPhone OS 6.1.6", "IOS 2.4.0"),
      device("iphone4", 640, 960, 326, NATURAL, "Apple iOS", "iPhone OS 7.1.2", "IOS 2.4.0"),
      device("iphone5", 640, 1136, 326, NATURAL, "Apple iOS", "iPhone OS 7.1.2", "IOS 2.4.0"),
      device("iphone6", 750, 1334, 326, NATURAL, "Apple iOS", "iPhone OS 8.4.1", "IOS 2.4.0"),
      device("ipad", 768, 1024, 132, NATURAL, "Apple iOS", "iPhone OS 7.1.2", "IOS 2.4.0"),
      device("ipad-retina", 1536, 2048, 264, NATURAL, "Apple iOS", "iPhone OS 7.1.2", "IOS 2.4.0"),
      device("android-phone", 1080, 1920, 441, NATURAL, "Android Linux", "Linux 3.4.67", "AND 2.4.0"),
      device("android-small", 480, 800, 240, NATURAL, "Android Linux", "Linux 3.0.31", "AND 2.4.0"),
      device("android-tablet", 1280, 800, 216, LANDSCAPE, "Android Linux", "Linux 3.1.10", "AND 2.4.0"),
      device("blackberry", 1024, 600, 169, LANDSCAPE, "Research In Motion BlackBerry", "QNX 2.1.0",
             "QNX 2.4.0"),
      window("windows", "Microsoft Windows", "Windows 7", "WIN 2.4.0", false),
      window("mac", "Apple Macintosh", "Mac OS 10.9.5", "MAC 2.4.0", false),
      window("desktop", "Linux desktop", "Linux", "LNX 2.4.0", true),
  };
}

}  // namespace

const std::vector<platform::DeviceProfile>& DeviceProfiles::all() {
  static const std::vector<platform::DeviceProfile> profiles = build();
  return profiles;
}

std::optional<platform::DeviceProfile> DeviceProfiles::find(std::string_view name) {
  for (const auto& p : all()) {
    if (p.name == name) return p;
  }
  return std::nullopt;
}

const platform::DeviceProfile& DeviceProfiles::desktop() {
  return all().back();
}

platform::PixelSize DeviceProfiles::stageIn(const platform::DeviceProfile& profile, platform::Orientation o) {
  return platform::inOrientation(profile.resolution, platform::isPortrait(o));
}

}  // namespace host
