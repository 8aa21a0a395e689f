/*
 * Pure arithmetic between screen, window and stage sizes, rounded to whole pixels; nothing is kept
 * between calls.
 */
#include "host/WindowFit.h"

#include <algorithm>
#include <cmath>

namespace host {

platform::PixelSize WindowFit::fit(platform::PixelSize screen, platform::PixelSize usable) {
  // An unknown screen still gives a size of at least one pixel, and an unknown usable area leaves
  // the screen unscaled.
  if (screen.width <= 0 || screen.height <= 0) return {1, 1};
  if (usable.width <= 0 || usable.height <= 0) return screen;
  if (screen.width <= usable.width && screen.height <= usable.height) return screen;
  // The tighter side sets the scale for both: a 1000x2000 screen on a usable 1920x1000 gives
  // min(1, 1.728, 0.45), hence 450x900.
  const double scale =
      std::min({1.0, usable.width * MARGIN / screen.width, usable.height * MARGIN / screen.height});
  return {std::max(1, static_cast<int>(std::lround(screen.width * scale))),
          std::max(1, static_cast<int>(std::lround(screen.height * scale)))};
}

platform::ViewRect WindowFit::placeInWindow(const platform::ViewRect& onStage, const engine::Rect& shown,
                                            float stageWidth, platform::PixelSize viewport,
                                            platform::PixelSize window) {
  if (stageWidth <= 0 || viewport.width <= 0 || viewport.height <= 0) return onStage;
  const double scale = shown.width / stageWidth;
  // With scale 2, shown.x 100 and a 1200 viewport in a 600 window, stage x 10 becomes (100 + 20) *
  // 0.5 = 60.
  const double toWindowX = static_cast<double>(window.width) / viewport.width;
  const double toWindowY = static_cast<double>(window.height) / viewport.height;
  return {static_cast<int>(std::lround((shown.x + onStage.x * scale) * toWindowX)),
          static_cast<int>(std::lround((shown.y + onStage.y * scale) * toWindowY)),
          static_cast<int>(std::lround(onStage.width * scale * toWindowX)),
          static_cast<int>(std::lround(onStage.height * scale * toWindowY))};
}

}  // namespace host
