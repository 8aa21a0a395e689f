#pragma once

#include "platform/DeviceRuntime.h"

namespace host {

// The window an emulated screen is shown in: the screen's own size whenever the
// monitor's usable area holds it, otherwise scaled down to fit inside a margin, keeping
// its shape.
class WindowFit {
 public:
  static constexpr double MARGIN = 0.9;
  static platform::PixelSize fit(platform::PixelSize screen, platform::PixelSize usable);
};

}  // namespace host
