#pragma once

#include <optional>
#include <vector>

#include "platform/DeviceRuntime.h"

// What the root decides for every emulated device: the rules alone and the real root on
// its device runtime must both arrive here.
struct ProfileLayout {
  const char* profile;
  const char* platform;
  bool onDesktop;
  bool tablet;
  std::optional<platform::AspectRatio> turn;  // asked of the device before building
  int wid, hei;
  double scale;
};

inline const std::vector<ProfileLayout>& profileLayouts() {
  using platform::AspectRatio;
  static const std::vector<ProfileLayout> table = {
      {"iphone3gs", "ios", false, false, {}, 320, 480, 0.5},
      {"iphone4", "ios", false, false, {}, 640, 960, 1},
      {"iphone5", "ios", false, false, {}, 640, 1136, 1},
      {"iphone6", "ios", false, true, AspectRatio::Landscape, 1334, 750, 1},
      {"ipad", "ios", false, true, AspectRatio::Landscape, 1024, 768, 0.6},
      {"ipad-retina", "ios", false, true, AspectRatio::Landscape, 2048, 1536, 1.3},
      {"android-phone", "android", false, false, {}, 1080, 1920, 1.2},
      {"android-small", "android", false, false, {}, 480, 800, 0.8},
      {"android-tablet", "android", false, false, {}, 800, 1280, 1.2},
      {"blackberry", "blackberry", false, true, {}, 1024, 600, 1},
      {"windows", "windows", true, false, {}, 640, 960, 1},
      {"mac", "mac", true, false, {}, 640, 960, 1},
      {"desktop", "other", true, false, {}, 640, 960, 1},
  };
  return table;
}
