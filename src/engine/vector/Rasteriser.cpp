/*
 * Paints a vector graphic at a given scale into a cairo image surface and converts the result to a
 * straight-alpha bitmap. rasterise() checks the scale and size, paints, and reports cairo failures
 * as errors; fromCairo() then reorders the pixels and undoes the premultiplied alpha.
 */
#include "engine/vector/Rasteriser.h"

#include <cairo.h>

#include <cmath>
#include <memory>
#include <string>

namespace engine {

namespace {
struct SurfaceFree {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextFree {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};
}  // namespace

platform::Result<Bitmap> Rasteriser::rasterise(const VectorGraphic& graphic, double scale, double extra) {
  // Written as a negation so that NaN, which fails every comparison, is refused too.
  if (!(scale > 0) || !std::isfinite(scale) || !std::isfinite(extra)) {
    return platform::Error{"rasterise: bad scale " + std::to_string(scale)};
  }
  const double w = graphic.width() * scale + extra;
  const double h = graphic.height() * scale + extra;
  // The size is truncated below, so anything under MAX_SIDE + 1 still fits in MAX_SIDE pixels.
  if (!(w < MAX_SIDE + 1) || !(h < MAX_SIDE + 1)) {
    return platform::Error{"rasterise: " + std::to_string(w) + " x " + std::to_string(h) + " is too large"};
  }
  // The fraction is cut off: a width of 10.2 at scale 2 with extra 1 gives 21.4, hence 21 pixels.
  const int width = std::max(0, static_cast<int>(w));
  const int height = std::max(0, static_cast<int>(h));
  if (width == 0 || height == 0) return Bitmap(width, height);
  std::unique_ptr<cairo_surface_t, SurfaceFree> surface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), SurfaceFree{});
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    return platform::Error{std::string("rasterise: ") +
                           cairo_status_to_string(cairo_surface_status(surface.get()))};
  }
  {
    std::unique_ptr<cairo_t, ContextFree> cr(cairo_create(surface.get()), ContextFree{});
    cairo_set_antialias(cr.get(), CAIRO_ANTIALIAS_GOOD);
    cairo_scale(cr.get(), scale, scale);
    graphic.paint(cr.get());
    // A cairo context keeps its first error, so one check after painting covers all the drawing
    // calls.
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
      return platform::Error{std::string("rasterise: ") + cairo_status_to_string(cairo_status(cr.get()))};
    }
  }
  // Cairo requires a flush before the pixels are read directly; pending drawing might otherwise be
  // missing.
  cairo_surface_flush(surface.get());
  return fromCairo(surface.get());
}

Bitmap Rasteriser::fromCairo(cairo_surface_t* surface) {
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  // In the renderer's own order, so that the texture is a plain copy.
  Bitmap out(width, height);
  if (!data) return out;
  for (int y = 0; y < height; ++y) {
    const auto* src = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    std::uint8_t* dst = out.row(y);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = src[x];  // native-endian 0xAARRGGBB, premultiplied
      const unsigned a = p >> 24;
      // Skipping clear pixels also keeps zero out of the divisions below.
      if (a == 0) continue;
      unsigned r = (p >> 16) & 0xFF;
      unsigned g = (p >> 8) & 0xFF;
      unsigned b = p & 0xFF;
      if (a != 255) {
        // Adding a / 2 rounds to nearest: a stored 64 at alpha 128 becomes 16384 / 128 = 128.
        r = (r * 255 + a / 2) / a;
        g = (g * 255 + a / 2) / a;
        b = (b * 255 + a / 2) / a;
      }
      // A channel larger than its alpha would come out above 255 and wrap in the cast, hence the
      // cap.
      dst[x * 4 + 0] = static_cast<std::uint8_t>(std::min(b, 255u));
      dst[x * 4 + 1] = static_cast<std::uint8_t>(std::min(g, 255u));
      dst[x * 4 + 2] = static_cast<std::uint8_t>(std::min(r, 255u));
      dst[x * 4 + 3] = static_cast<std::uint8_t>(a);
    }
  }
  return out;
}

}  // namespace engine
