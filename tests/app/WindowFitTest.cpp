#include <gtest/gtest.h>

#include "host/WindowFit.h"

using host::WindowFit;

TEST(WindowFitSize, ScreensLargerThanTheMonitorShrinkKeepingTheirShape) {
  struct Case {
    platform::PixelSize screen, usable, window;
  };
  const Case cases[] = {
      {{640, 1136}, {1920, 1080}, {548, 972}},    // 0.9 of 1080 high
      {{320, 480}, {1920, 1080}, {320, 480}},     // fits: never enlarged
      {{640, 960}, {1280, 1024}, {640, 960}},     // held by the screen: its own size, no margin
      {{640, 960}, {1280, 959}, {575, 863}},      // a pixel short: shrunk inside the margin
      {{2048, 1536}, {1280, 1024}, {1152, 864}},  // 0.9 of 1280 wide
      {{640, 1136}, {0, 0}, {640, 1136}},         // no monitor figures
  };
  for (const Case& c : cases) {
    const platform::PixelSize got = WindowFit::fit(c.screen, c.usable);
    EXPECT_EQ(got.width, c.window.width) << c.screen.width << "x" << c.screen.height;
    EXPECT_EQ(got.height, c.window.height) << c.screen.width << "x" << c.screen.height;
  }
}
