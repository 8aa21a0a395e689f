/*
 * Checks the rules that turn a device's reported facts into a platform, a tablet or phone layout,
 * a size, a scale and a launch image. The device table follows the order of a launch: decideInit
 * judges the facts and may ask for a turn, then decideBuild takes that decision with the stage
 * size and the full-screen size. The later tests call the single rules directly, mostly with
 * values at their bounds. No app is launched, as every input is passed in.
 */
#include <gtest/gtest.h>

#include "app/LayoutRules.h"

using vlback::BuildDecision;
using vlback::DeviceFacts;
using vlback::InitDecision;
using vlback::LayoutRules;

namespace {

// The rows fill these fields by position, so moving or inserting a field shifts the meaning of
// every row.
struct DeviceCase {
  const char* name;
  DeviceFacts facts;
  // full-screen size when the interface is built (after any turn the init asked for)
  int fullW, fullH;
  const char* platform;
  bool onDesktop;
  bool tablet;
  InitDecision::Turn turn;
  // The layout size and scale expected from decideBuild. On the desktop rows the size is the
  // window's, such as 640 by 960 on a 1920 by 1080 screen.
  int wid, hei;
  double scale;
};

constexpr auto NONE = InitDecision::Turn::None;
constexpr auto LAND = InitDecision::Turn::ToLandscape;

}  // namespace

TEST(LayoutRulesDevices, EachDeviceGetsItsPlatformLayoutAndScale) {
  // Two rows look surprising. The android tablet's diagonal is 1509 pixels, and 1509 / 216 = 6.99
  // is not over 7, so it gets the phone layout: its sides are swapped to 800 by 1280, and the
  // width 800 gives 1.2 where 1280 would give 2. The iphone6 measures 1530 / 326 = 4.7 inches and
  // still counts as a tablet, so inches are not the sole test on iOS.
  const DeviceCase cases[] = {
      {"iphone3gs",
       {"Apple iOS", "iPhone OS 6.1", "IOS 3.9", 320, 480, 163, 320, 480, true},
       320,
       480,
       "ios",
       false,
       false,
       NONE,
       320,
       480,
       0.5},
      {"iphone5",
       {"Apple iOS", "iPhone OS 7.1", "IOS 3.9", 640, 1136, 326, 640, 1136, true},
       640,
       1136,
       "ios",
       false,
       false,
       NONE,
       640,
       1136,
       1},
      {"iphone6 is a tablet",
       {"Apple iOS", "iPhone OS 8.0", "IOS 3.9", 750, 1334, 326, 750, 1334, true},
       1334,
       750,
       "ios",
       false,
       true,
       LAND,
       1334,
       750,
       1},
      {"ipad",
       {"Apple iOS", "iPhone OS 7.0", "IOS 3.9", 768, 1024, 132, 768, 1024, true},
       1024,
       768,
       "ios",
       false,
       true,
       LAND,
       1024,
       768,
       0.6},
      {"ipad-retina",
       {"Apple iOS", "iPhone OS 7.0", "IOS 3.9", 1536, 2048, 264, 1536, 2048, true},
       2048,
       1536,
       "ios",
       false,
       true,
       LAND,
       2048,
       1536,
       1.3},
      {"android-phone",
       {"Android Linux", "Linux 3.4", "AND 3.9", 1080, 1920, 441, 1080, 1920, true},
       1080,
       1920,
       "android",
       false,
       false,
       NONE,
       1080,
       1920,
       1.2},
      {"android-tablet gets the phone layout",
       {"Android Linux", "Linux 3.4", "AND 3.9", 1280, 800, 216, 1280, 800, false},
       1280,
       800,
       "android",
       false,
       false,
       NONE,
       800,
       1280,
       1.2},
      {"blackberry 7.02 inches",
       {"Research In Motion", "QNX 2.1", "QNX 3.9", 1024, 600, 169, 1024, 600, false},
       1024,
       600,
       "blackberry",
       false,
       true,
       NONE,
       1024,
       600,
       1},
      {"windows window",
       {"Microsoft Windows", "Windows 7", "WIN 3.9", 1920, 1080, 96, 640, 960, true},
       1920,
       1080,
       "windows",
       true,
       false,
       NONE,
       640,
       960,
       1},
      {"mac window",
       {"Apple Macintosh", "Mac OS 10.9", "MAC 3.9", 2560, 1440, 110, 480, 800, true},
       2560,
       1440,
       "mac",
       true,
       false,
       NONE,
       480,
       800,
       1},
      {"linux desktop",
       {"Linux desktop", "Linux 6.1", "LNX 1.0", 1920, 1080, 96, 640, 960, true},
       1920,
       1080,
       "other",
       true,
       false,
       NONE,
       640,
       960,
       1},
  };
  for (const DeviceCase& c : cases) {
    SCOPED_TRACE(c.name);
    const InitDecision init = LayoutRules::decideInit(c.facts);
    EXPECT_EQ(init.platform, c.platform);
    EXPECT_EQ(init.onDesktop, c.onDesktop);
    EXPECT_EQ(init.isOnTablet, c.tablet);
    EXPECT_EQ(init.turn, c.turn);
    // The stage size is the one from before any turn and the full size the one after it: for the
    // ipad 768 by 1024, then 1024 by 768.
    const BuildDecision build =
        LayoutRules::decideBuild(init, c.facts.stageWidth, c.facts.stageHeight, c.fullW, c.fullH);
    EXPECT_EQ(build.wid, c.wid);
    EXPECT_EQ(build.hei, c.hei);
    EXPECT_DOUBLE_EQ(build.scale, c.scale);
  }
}

TEST(LayoutRulesScale, AndroidAndWindowsWidthsAtTheBounds) {
  // The widths sit on both sides of each step: 1081 gives 2, while 1080 down to 700 gives 1.2.
  // Each bound belongs to the band above it, except 1080 and 280, which belong to the band below.
  const std::pair<int, double> cases[] = {{1081, 2},  {1080, 1.2}, {700, 1.2}, {699, 1},   {600, 1},
                                          {599, 0.8}, {350, 0.8},  {349, 0.5}, {281, 0.5}, {280, 0.4}};
  for (auto [wid, scale] : cases) {
    EXPECT_DOUBLE_EQ(LayoutRules::scaleFor("android", wid, false), scale) << wid;
    EXPECT_DOUBLE_EQ(LayoutRules::scaleFor("windows", wid, false), scale) << wid;
  }
  EXPECT_DOUBLE_EQ(LayoutRules::scaleFor("ios", 1024, false), 1) << "1024 gives 0.6 only in tablet layout";
  EXPECT_DOUBLE_EQ(LayoutRules::scaleFor("mac", 280, false), 1);
  // Mac and BlackBerry stay at 1 at widths that change the scale elsewhere; 2048 in the tablet
  // layout gives 1.3 on iOS.
  EXPECT_DOUBLE_EQ(LayoutRules::scaleFor("blackberry", 2048, true), 1);
}

// The first text outranks the second, and within it IOS comes before QNX and QNX before AND. So
// "QNX AND" with "Mac OS" is blackberry. The second text decides when the first is empty, with
// Windows ahead of Mac OS.
TEST(LayoutRulesPlatform, FirstMatchWins) {
  EXPECT_EQ(LayoutRules::platformOf("IOS AND QNX", "Windows"), "ios");
  EXPECT_EQ(LayoutRules::platformOf("QNX AND", "Mac OS"), "blackberry");
  EXPECT_EQ(LayoutRules::platformOf("AND", "Windows"), "android");
  EXPECT_EQ(LayoutRules::platformOf("", "Windows Mac OS"), "windows");
  EXPECT_EQ(LayoutRules::platformOf("", "Linux"), "other");
}

TEST(LayoutRulesTablet, DiagonalIsRoundedBeforeDividing) {
  EXPECT_TRUE(LayoutRules::isTabletSize(1024, 600, 169));  // 1187 / 169 = 7.02
  EXPECT_FALSE(LayoutRules::isTabletSize(1183, 0, 169));   // exactly 7 is not over 7
  // The diagonal is 1304 pixels, and 1304 / 326 = 4 inches.
  EXPECT_FALSE(LayoutRules::isTabletSize(640, 1136, 326));
  // The zero needs its own answer: the diagonal is 1000 pixels, and a floating-point 1000 / 0 is
  // infinite, which would pass as over 7.
  EXPECT_FALSE(LayoutRules::isTabletSize(800, 600, 0)) << "no dots per inch reported";
}

TEST(LayoutRulesLaunchImage, ChosenOnlyOnIosByResolution) {
  struct Case {
    const char* manufacturer;
    int x, y;
    bool portrait;
    const char* expected;  // nullptr: none
  };
  // Orientation picks between two images at the iPad sizes. The 640 by 1136 row passes false for
  // portrait and still expects the one 568h name. A size without an image, such as 750 by 1334,
  // gives none, and so does another manufacturer at a size that iOS has an image for.
  const Case cases[] = {
      {"Apple iOS", 1536, 2048, true, "Default-Portrait@2x.png"},
      {"Apple iOS", 1536, 2048, false, "Default-Landscape@2x.png"},
      {"Apple iOS", 768, 1024, true, "Default-Portrait.png"},
      {"Apple iOS", 768, 1024, false, "Default-Landscape.png"},
      {"Apple iOS", 640, 1136, false, "Default-568h@2x.png"},
      {"Apple iOS", 640, 960, true, "Default@2x.png"},
      {"Apple iOS", 320, 480, true, "Default.png"},
      {"Apple iOS", 750, 1334, true, nullptr},
      {"Android Linux", 640, 960, true, nullptr},
  };
  for (const Case& c : cases) {
    auto name = LayoutRules::launchImageName(c.manufacturer, c.x, c.y, c.portrait);
    if (c.expected) {
      EXPECT_EQ(name.value_or("<none>"), c.expected) << c.x << "x" << c.y;
    } else {
      EXPECT_FALSE(name.has_value()) << c.x << "x" << c.y;
    }
  }
}
