/*
 * Checks the emulated device profiles against the layout rules and the expected layouts in
 * profileLayouts(). Nothing is launched here: the first test builds the facts a device would
 * report, asks decideInit for the platform and any turn, applies that turn itself, and passes the
 * resulting sizes to decideBuild. The second checks the look-ups and the strings that tell one
 * system from another.
 */
#include <gtest/gtest.h>

#include "app/LayoutRules.h"
#include "app/ProfileLayouts.h"
#include "host/DeviceProfiles.h"

using host::DeviceProfiles;
using vlback::InitDecision;
using vlback::LayoutRules;

// Every emulated device, through the root's rules as the runtime would answer them:
// the stage turns when asked, and the full-screen size follows the turn.
TEST(DeviceProfilesLayout, EveryProfileGetsItsLayoutAndScale) {
  // Equal counts make a profile that is added without an expected layout fail here instead of
  // going unchecked.
  ASSERT_EQ(profileLayouts().size(), DeviceProfiles::all().size());
  for (const ProfileLayout& e : profileLayouts()) {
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
    EXPECT_EQ(init.turn != InitDecision::Turn::None, e.turn.has_value());
    // The turn has to be applied before the full-screen size is read below. decideBuild then gets
    // the stage as it was at the start and the full size after the turn; without a turn the two
    // agree.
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
    // The two strings must agree on every profile, and their spelling differs in case: IOS in the
    // runtime version, iOS in the manufacturer.
    const bool ios = p.runtimeVersion.find("IOS") != std::string::npos;
    EXPECT_EQ(ios, p.manufacturer.find("iOS") != std::string::npos) << p.name;
  }
  EXPECT_NE(DeviceProfiles::find("iphone5")->osName.find("OS 7."), std::string::npos);
  EXPECT_FALSE(DeviceProfiles::find("nokia").has_value());
  EXPECT_EQ(DeviceProfiles::desktop().name, "desktop");
  EXPECT_FALSE(DeviceProfiles::find("windows")->analytics);
  EXPECT_TRUE(DeviceProfiles::find("android-small")->analytics);
}
