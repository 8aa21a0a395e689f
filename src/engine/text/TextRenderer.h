#pragma once

#include <string>

#include "engine/Bitmap.h"
#include "engine/text/FontRegistry.h"
#include "engine/text/TextLayout.h"

namespace engine {

// Draws a finished layout into bitmaps the size of its box (width × measured height):
// antialiased glyphs in each run's colour, blended with straight alpha, and underlines.
// The bitmap is in BGRA order, the renderer's own, so a label's texture is a plain copy.
// A text is drawn in bands of BAND_ROWS rows, one below the other, so that a long one
// can be held a band at a time; what lies right of MAX_SIDE is not drawn at all.
class TextRenderer {
 public:
  // The largest texture that the oldest phones the application runs on can hold; a text
  // is never drawn into anything larger, whatever its length.
  static constexpr int MAX_SIDE = 4096;
  // About a phone's screen: a band is drawn while a scrolling frame waits for it (under
  // 10 ms on the phone's width, where a band of MAX_SIDE rows took 30).
  static constexpr int BAND_ROWS = 1024;

  explicit TextRenderer(FontRegistry& fonts) : fonts_(fonts) {}

  // How many bands the layout takes (0 for no text).
  static int bandCount(const TextLayout& layout);
  // The band `band` of the layout: rows band × BAND_ROWS onwards, at most BAND_ROWS of them.
  Bitmap render(const TextLayout& layout, int band = 0);

 private:
  std::string visiblePart(const LaidOutRun& run, int room);

  FontRegistry& fonts_;
};

}  // namespace engine
