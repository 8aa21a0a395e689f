#include "host/WindowFit.h"

#include <algorithm>
#include <cmath>

namespace host {

platform::PixelSize WindowFit::fit(platform::PixelSize screen, platform::PixelSize usable) {
  if (screen.width <= 0 || screen.height <= 0) return {1, 1};
  if (usable.width <= 0 || usable.height <= 0) return screen;
  if (screen.width <= usable.width && screen.height <= usable.height) return screen;
  const double scale =
      std::min({1.0, usable.width * MARGIN / screen.width, usable.height * MARGIN / screen.height});
  return {std::max(1, static_cast<int>(std::lround(screen.width * scale))),
          std::max(1, static_cast<int>(std::lround(screen.height * scale)))};
}

}  // namespace host
