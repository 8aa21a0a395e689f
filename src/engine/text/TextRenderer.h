#pragma once

#include <string>

#include "engine/Bitmap.h"
#include "engine/text/FontRegistry.h"
#include "engine/text/TextLayout.h"

namespace engine {

// Draws a finished layout into bitmaps the size of its box (width × measured height):
// antialiased glyphs in each run's colour, blended with straight alpha, and underlines.
// The bitmap is in BGRA order, the renderer's own, so a label's texture is a plain copy.
// No bitmap has a side longer than MAX_SIDE: a taller text is drawn in bands of that
// height, one below the other, and what lies right of MAX_SIDE is not drawn at all.
class TextRenderer {
 public:
  // The largest texture that the oldest phones the application runs on can hold; a text
  // is never drawn into anything larger, whatever its length.
  static constexpr int MAX_SIDE = 4096;

  explicit TextRenderer(FontRegistry& fonts) : fonts_(fonts) {}

  // How many bands of MAX_SIDE rows the layout takes (0 for no text).
  static int bandCount(const TextLayout& layout);
  // The band `band` of the layout: rows band × MAX_SIDE onwards, at most MAX_SIDE of them.
  Bitmap render(const TextLayout& layout, int band = 0);

 private:
  std::string visiblePart(const LaidOutRun& run, int room);

  FontRegistry& fonts_;
};

}  // namespace engine
