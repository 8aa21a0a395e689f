#pragma once

#include "engine/Bitmap.h"
#include "engine/text/FontRegistry.h"
#include "engine/text/TextLayout.h"

namespace engine {

// Draws a finished layout into a new bitmap the size of its box (width × measured height):
// antialiased glyphs in each run's colour, blended with straight alpha, and underlines.
// The bitmap is in BGRA order, the renderer's own, so a label's texture is a plain copy.
class TextRenderer {
 public:
  explicit TextRenderer(FontRegistry& fonts) : fonts_(fonts) {}

  Bitmap render(const TextLayout& layout);

 private:
  FontRegistry& fonts_;
};

}  // namespace engine
