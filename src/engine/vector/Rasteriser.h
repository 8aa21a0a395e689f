#pragma once

#include "engine/Bitmap.h"
#include "engine/vector/VectorGraphic.h"
#include "platform/Result.h"

typedef struct _cairo_surface cairo_surface_t;

namespace engine {

// Vector graphics into pixels.
class Rasteriser {
 public:
  // A new transparent BGRA bitmap of int(width × scale + extra) × int(height × scale + extra)
  // pixels with the graphic drawn into it, scaled, its origin at the top-left corner,
  // antialiased. Fails for a non-positive scale or a size beyond what a texture can be.
  static platform::Result<Bitmap> rasterise(const VectorGraphic& graphic, double scale, double extra = 0);

  // Cairo's premultiplied ARGB32 pixels as a straight-alpha bitmap in BGRA order.
  static Bitmap fromCairo(cairo_surface_t* surface);

  static constexpr int MAX_SIDE = 8192;
};

}  // namespace engine
