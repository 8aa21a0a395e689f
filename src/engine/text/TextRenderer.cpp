#include "engine/text/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <memory>
#include <string>

namespace engine {

namespace {

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

// The text's colour as the bitmap's first three bytes hold it: the renderer's BGRA, so
// that the texture is uploaded as it is.
struct Ink {
  std::uint8_t c0, c1, c2;
  explicit Ink(std::uint32_t rgb)
      : c0(static_cast<std::uint8_t>(rgb)),
        c1(static_cast<std::uint8_t>(rgb >> 8)),
        c2(static_cast<std::uint8_t>(rgb >> 16)) {}
};

// Source-over of one colour at `coverage` onto a straight-alpha pixel.
inline void blend(std::uint8_t* dst, const Ink& ink, unsigned coverage) {
  if (coverage == 0) return;
  const unsigned da = dst[3];
  if (coverage == 255 || da == 0) {
    dst[0] = ink.c0;
    dst[1] = ink.c1;
    dst[2] = ink.c2;
    dst[3] = static_cast<std::uint8_t>(coverage + da * (255 - coverage) / 255);
    return;
  }
  const unsigned keep = da * (255 - coverage);  // the destination's weight, times 255
  const unsigned outA255 = coverage * 255 + keep;
  dst[0] = static_cast<std::uint8_t>((ink.c0 * coverage * 255 + dst[0] * keep) / outA255);
  dst[1] = static_cast<std::uint8_t>((ink.c1 * coverage * 255 + dst[1] * keep) / outA255);
  dst[2] = static_cast<std::uint8_t>((ink.c2 * coverage * 255 + dst[2] * keep) / outA255);
  dst[3] = static_cast<std::uint8_t>(outA255 / 255);
}

void fillRect(Bitmap& bitmap, int x0, int y0, int w, int h, const Ink& ink) {
  for (int y = std::max(0, y0); y < std::min(bitmap.height, y0 + h); ++y) {
    for (int x = std::max(0, x0); x < std::min(bitmap.width, x0 + w); ++x)
      blend(bitmap.row(y) + x * 4, ink, 255);
  }
}

}  // namespace

// The characters of the run that reach into `room` pixels, and two more for the overhang
// of the last one: a run may be far wider than any bitmap.
std::string TextRenderer::visiblePart(const LaidOutRun& run, int room) {
  const std::string_view text = run.text;
  const std::size_t probe = std::min(text.size(), static_cast<std::size_t>(MAX_SIDE) * 4 + 8);
  std::size_t end = fonts_.fit(run.format, text.substr(0, probe), room);
  for (int extra = 0; extra < 2 && end < text.size(); ++extra) {
    ++end;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  }
  return std::string(text.substr(0, end));
}

int TextRenderer::bandCount(const TextLayout& layout) {
  const int height = layout.measuredHeight();
  if (height <= 0 || layout.boxWidth() <= 0) return 0;
  return (height + BAND_ROWS - 1) / BAND_ROWS;
}

Bitmap TextRenderer::render(const TextLayout& layout, int band) {
  const int top = band * BAND_ROWS;
  const int rows = std::min(BAND_ROWS, layout.measuredHeight() - top);
  Bitmap bitmap(std::clamp(layout.boxWidth(), 0, MAX_SIDE), std::max(0, rows));
  if (bitmap.empty()) return bitmap;
  for (const LaidOutLine& line : layout.lines()) {
    // A glyph may reach a little beyond its line's box; a line's height is margin enough.
    const int height = line.ascent + line.descent;
    if (line.top + 2 * height < top || line.top - height > top + rows) continue;
    for (const LaidOutRun& run : line.runs) {
      TTF_Font* font = fonts_.font(run.format);
      if (!font || run.text.empty() || run.x >= bitmap.width) continue;
      const Ink ink(run.format.color);
      const std::string text = visiblePart(run, bitmap.width - run.x);
      // The glyphs are rendered white; only their coverage is used, in the run's colour.
      std::unique_ptr<SDL_Surface, SurfaceFree> glyphs(
          TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}));
      const int glyphTop = line.baseline() - TTF_FontAscent(font) - top;
      // The glyphs' picture starts where the first glyph's ink reaches back to, before the
      // pen when that glyph overhangs to the left ("j").
      const int left = run.x - fonts_.ink(run.format, text).left;
      if (glyphs) {
        SDL_Surface* s = glyphs.get();
        SDL_LockSurface(s);
        for (int sy = 0; sy < s->h; ++sy) {
          const int y = glyphTop + sy;
          if (y < 0 || y >= bitmap.height) continue;
          const auto* src =
              static_cast<const std::uint32_t*>(s->pixels) + static_cast<std::ptrdiff_t>(sy) * (s->pitch / 4);
          std::uint8_t* dst = bitmap.row(y);
          const int x0 = std::max(0, left);
          const int x1 = std::min(bitmap.width, left + s->w);
          for (int x = x0; x < x1; ++x) {
            const unsigned coverage = src[x - left] >> 24;  // ARGB8888
            if (coverage == 0) continue;
            std::uint8_t* px = dst + x * 4;
            if (px[3] == 0) {  // nothing drawn here yet, the usual case: no blending needed
              px[0] = ink.c0;
              px[1] = ink.c1;
              px[2] = ink.c2;
              px[3] = static_cast<std::uint8_t>(coverage);
            } else {
              blend(px, ink, coverage);
            }
          }
        }
        SDL_UnlockSurface(s);
      }
      if (run.format.underline) {
        const int thickness = std::max(1, run.format.size / 14);
        const int y = line.baseline() + std::max(1, run.format.size / 10) - top;
        fillRect(bitmap, run.x, y, run.width, thickness, ink);
      }
    }
  }
  return bitmap;
}

}  // namespace engine
