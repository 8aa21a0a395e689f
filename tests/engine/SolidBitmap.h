#pragma once

#include "engine/Bitmap.h"
#include "engine/Color.h"

namespace engine {

// A bitmap of one colour, the simplest picture whose every pixel a test can predict.
inline Bitmap solid(int w, int h, Color c) {
  Bitmap b(w, h);
  for (int i = 0; i < w * h; ++i) Bitmap::put(&b.pixels[static_cast<std::size_t>(i) * 4], c);
  return b;
}

}  // namespace engine
