/*
 * Renders an SVG file into a cairo image and finds the part of an image that has been drawn on.
 * Rendering goes through loading, a size check and drawing; a failure at any step returns a result
 * with an error text and no surface. Handles, contexts and surfaces sit in owning pointers, so the
 * early returns release them.
 */
#include "Raster.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>

namespace atlas {
namespace {

struct HandleDeleter {
  void operator()(RsvgHandle* h) const { g_object_unref(h); }
};
using Handle = std::unique_ptr<RsvgHandle, HandleDeleter>;

// Takes over the error: the message is copied before the GError is freed.
std::string takeError(GError* err) {
  std::string s = err ? err->message : "unknown error";
  if (err) g_error_free(err);
  return s;
}

}  // namespace

Surface makeSurface(int width, int height) {
  return Surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
}

SvgResult rasteriseSvg(const std::string& path, int expectedWidth, int expectedHeight) {
  SvgResult r;
  GError* err = nullptr;
  Handle handle(rsvg_handle_new_from_file(path.c_str(), &err));
  if (!handle) {
    r.error = "cannot read " + path + ": " + takeError(err);
    return r;
  }
  double w = 0, h = 0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &w, &h)) {
    r.error = path + " has no width and height of its own";
    return r;
  }
  int iw = static_cast<int>(std::lround(w));
  int ih = static_cast<int>(std::lround(h));
  // The rounded size must match and the real size must be whole: 24.4 rounds to an expected 24 but
  // is refused for being 0.4 off.
  if (iw != expectedWidth || ih != expectedHeight || std::abs(w - iw) > 1e-6 || std::abs(h - ih) > 1e-6) {
    std::ostringstream msg;
    msg << "is " << w << " x " << h << " but must be " << expectedWidth << " x " << expectedHeight;
    r.error = msg.str();
    return r;
  }
  Surface surface = makeSurface(iw, ih);
  Context cr(cairo_create(surface.get()));
  RsvgRectangle viewport{0, 0, w, h};
  if (!rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &err)) {
    r.error = "cannot render " + path + ": " + takeError(err);
    return r;
  }
  cairo_surface_flush(surface.get());
  r.surface = std::move(surface);
  return r;
}

Rect opaqueBounds(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface);
  const int h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  int minX = w, minY = h, maxX = -1, maxY = -1;
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    for (int x = 0; x < w; ++x) {
      // Alpha is the top byte of the 32-bit pixel. Even an alpha of 1 counts as drawn.
      if ((row[x] >> 24) == 0) continue;
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
  }
  // maxX is still -1 only if no pixel had any alpha.
  if (maxX < 0) return {0, 0, w, h};
  // Both limits are inclusive, hence the + 1: columns 3 to 7 make a width of 5.
  return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

}  // namespace atlas
