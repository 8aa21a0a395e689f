#pragma once

#include "platform/DeviceRuntime.h"

namespace host {

// The window an emulated screen is shown in: the screen's own size when it fits the
// monitor's usable area with a margin, otherwise scaled down to fit, keeping its shape.
class WindowFit {
 public:
  static constexpr double MARGIN = 0.9;
  static platform::PixelSize fit(platform::PixelSize screen, platform::PixelSize usable);
};

}  // namespace host
