#pragma once

#include "engine/Bitmap.h"
#include "engine/Color.h"

namespace engine {

// A bitmap of one colour, the simplest picture whose every pixel a test can predict.
inline Bitmap solid(int w, int h, Color c) {
  Bitmap b(w, h);
  for (int i = 0; i < w * h; ++i) {
    b.pixels[i * 4 + 0] = c.r;
    b.pixels[i * 4 + 1] = c.g;
    b.pixels[i * 4 + 2] = c.b;
    b.pixels[i * 4 + 3] = c.a;
  }
  return b;
}

}  // namespace engine
