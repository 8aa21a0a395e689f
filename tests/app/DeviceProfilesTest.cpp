#include <gtest/gtest.h>

#include "app/LayoutRules.h"
#include "host/DeviceProfiles.h"

using host::DeviceProfiles;
using vlback::InitDecision;
using vlback::LayoutRules;

namespace {

struct Expected {
  const char* profile;
  const char* platform;
  bool onDesktop;
  bool tablet;
  bool turned;  // the root asks the device to turn before building
  int wid, hei;
  double scale;
};

}  // namespace

// Every emulated device, through the root's rules as the runtime would answer them:
// the stage turns when asked, and the full-screen size follows the turn.
TEST(DeviceProfilesLayout, EveryProfileGetsItsLayoutAndScale) {
  const Expected table[] = {
      {"iphone3gs", "ios", false, false, false, 320, 480, 0.5},
      {"iphone4", "ios", false, false, false, 640, 960, 1},
      {"iphone5", "ios", false, false, false, 640, 1136, 1},
      {"iphone6", "ios", false, true, true, 1334, 750, 1},
      {"ipad", "ios", false, true, true, 1024, 768, 0.6},
      {"ipad-retina", "ios", false, true, true, 2048, 1536, 1.3},
      {"android-phone", "android", false, false, false, 1080, 1920, 1.2},
      {"android-small", "android", false, false, false, 480, 800, 0.8},
      {"android-tablet", "android", false, false, false, 800, 1280, 1.2},
      {"blackberry", "blackberry", false, true, false, 1024, 600, 1},
      {"windows", "windows", true, false, false, 640, 960, 1},
      {"mac", "mac", true, false, false, 640, 960, 1},
      {"desktop", "other", true, false, false, 640, 960, 1},
  };
  ASSERT_EQ(std::size(table), DeviceProfiles::all().size());
  for (const Expected& e : table) {
    SCOPED_TRACE(e.profile);
    auto profile = DeviceProfiles::find(e.profile);
    ASSERT_TRUE(profile.has_value());
    platform::Orientation orientation = profile->startOrientation;
    const platform::PixelSize stage = DeviceProfiles::stageIn(*profile, orientation);
    vlback::DeviceFacts facts{profile->manufacturer,
                              profile->osName,
                              profile->runtimeVersion,
                              profile->resolution.width,
                              profile->resolution.height,
                              profile->dpi,
                              stage.width,
                              stage.height,
                              platform::isPortrait(orientation)};
    const InitDecision init = LayoutRules::decideInit(facts);
    EXPECT_EQ(init.platform, e.platform);
    EXPECT_EQ(init.onDesktop, e.onDesktop);
    EXPECT_EQ(init.isOnTablet, e.tablet);
    EXPECT_EQ(init.turn != InitDecision::Turn::None, e.turned);
    if (init.turn == InitDecision::Turn::ToLandscape) orientation = platform::Orientation::RotatedRight;
    if (init.turn == InitDecision::Turn::ToPortrait) orientation = platform::Orientation::Default;
    const platform::PixelSize full = DeviceProfiles::stageIn(*profile, orientation);
    const auto build = LayoutRules::decideBuild(init, stage.width, stage.height, full.width, full.height);
    EXPECT_EQ(build.wid, e.wid);
    EXPECT_EQ(build.hei, e.hei);
    EXPECT_DOUBLE_EQ(build.scale, e.scale);
  }
}

TEST(DeviceProfilesLookup, IosStringsAreWhatDetectionReads) {
  for (const auto& p : DeviceProfiles::all()) {
    const bool ios = p.runtimeVersion.find("IOS") != std::string::npos;
    EXPECT_EQ(ios, p.manufacturer.find("iOS") != std::string::npos) << p.name;
  }
  EXPECT_NE(DeviceProfiles::find("iphone5")->osName.find("OS 7."), std::string::npos);
  EXPECT_FALSE(DeviceProfiles::find("nokia").has_value());
  EXPECT_EQ(DeviceProfiles::desktop().name, "desktop");
  EXPECT_FALSE(DeviceProfiles::find("windows")->analytics);
  EXPECT_TRUE(DeviceProfiles::find("android-small")->analytics);
}
