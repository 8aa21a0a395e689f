#include <gtest/gtest.h>

#include <array>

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

// A web view's stage rectangle in window pixels: the frame's scale and offset in the
// viewport, then the viewport's own scale in the window.
TEST(WindowFitPlacement, AStageRectangleFollowsTheShownFrameIntoTheWindow) {
  struct Case {
    platform::ViewRect onStage;
    engine::Rect shown;
    float stageWidth;
    platform::PixelSize viewport, window;
    platform::ViewRect inWindow;
  };
  const Case cases[] = {
      {{10, 20, 100, 50}, {0, 0, 640, 1136}, 640, {640, 1136}, {640, 1136}, {10, 20, 100, 50}},  // as it is
      {{10, 20, 100, 50}, {50, 0, 320, 568}, 640, {420, 568}, {420, 568}, {55, 10, 50, 25}},  // half, centred
      {{10, 20, 100, 50}, {0, 0, 640, 1136}, 640, {1280, 2272}, {640, 1136}, {5, 10, 50, 25}},  // dense
                                                                                                // display
      {{10, 20, 100, 50}, {0, 0, 0, 0}, 0, {0, 0}, {640, 1136}, {10, 20, 100, 50}},  // nothing drawn yet
  };
  for (const Case& c : cases) {
    const platform::ViewRect got =
        WindowFit::placeInWindow(c.onStage, c.shown, c.stageWidth, c.viewport, c.window);
    EXPECT_EQ((std::array{got.x, got.y, got.width, got.height}),
              (std::array{c.inWindow.x, c.inWindow.y, c.inWindow.width, c.inWindow.height}))
        << c.shown.x << "," << c.shown.width << " in " << c.viewport.width;
  }
}
