#pragma once

#include <cairo.h>

#include <memory>
#include <string>

#include "MaxRectsPacker.h"

namespace atlas {

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

struct ContextDeleter {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

Surface makeSurface(int width, int height);

// Reads the SVG's own width and height (in pixels) and renders the document at exactly that
// size. A file whose size differs from the expected one is refused: layouts depend on it.
struct SvgResult {
  Surface surface;
  std::string error;
};
SvgResult rasteriseSvg(const std::string& path, int expectedWidth, int expectedHeight);

// The smallest rectangle holding every pixel that is not fully transparent; the whole
// surface when nothing is drawn (an empty region stays as the designer sized it).
Rect opaqueBounds(cairo_surface_t* surface);

}  // namespace atlas
