#pragma once

#include "engine/Rect.h"
#include "platform/DeviceRuntime.h"
#include "platform/WebView.h"

namespace host {

// The window an emulated screen is shown in: the screen's own size whenever the
// monitor's usable area holds it, otherwise scaled down to fit inside a margin, keeping
// its shape.
class WindowFit {
 public:
  static constexpr double MARGIN = 0.9;
  static platform::PixelSize fit(platform::PixelSize screen, platform::PixelSize usable);
  // Where a rectangle of the stage lies in the window, in window pixels: the frame is
  // presented at `shown` in a viewport of renderer pixels that fills a window of another
  // size (a high-density display). Unchanged while any of the figures is still zero.
  static platform::ViewRect placeInWindow(const platform::ViewRect& onStage, const engine::Rect& shown,
                                          float stageWidth, platform::PixelSize viewport,
                                          platform::PixelSize window);
};

}  // namespace host
