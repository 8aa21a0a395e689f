/*
 * Draws pictures for checking a built atlas by eye. One sheet lays the atlas image over a
 * checkerboard and outlines its regions. The other picks the regions that have a slice, sorts them
 * by name, measures every row in a first pass to size the sheet, then draws them in a second. Each
 * stretched skin is cut from the region's own picture, not from the atlas image, and its nine or
 * three parts are scaled one by one. The returned surfaces belong to the caller.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <cmath>

namespace atlas {
namespace {

void checkerboard(cairo_t* cr, int w, int h) {
  for (int y = 0; y < h; y += 16)
    for (int x = 0; x < w; x += 16) {
      // Column plus row picks the shade: the cell at (16, 0) gives 1 + 0, which is odd, so it is
      // dark.
      bool dark = ((x / 16) + (y / 16)) % 2 != 0;
      cairo_set_source_rgb(cr, dark ? 0.80 : 0.92, dark ? 0.80 : 0.92, dark ? 0.80 : 0.92);
      cairo_rectangle(cr, x, y, 16, 16);
      cairo_fill(cr);
    }
}

// One part of the source stretched into one part of the destination.
void blit(cairo_t* cr, cairo_surface_t* src, double sx, double sy, double sw, double sh, double dx, double dy,
          double dw, double dh) {
  // A cut that touches the skin's edge gives a part of zero size. Skipping it avoids a division by
  // zero below and a zero scale, which would put the cairo context into an error state.
  if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
  cairo_save(cr);
  cairo_rectangle(cr, dx, dy, dw, dh);
  cairo_clip(cr);
  // The clip is set before the transform, so it is in destination units. After the scale one unit
  // is one source pixel, and the offset (-sx, -sy) brings source point (sx, sy) to (dx, dy).
  cairo_translate(cr, dx, dy);
  cairo_scale(cr, dw / sw, dh / sh);
  cairo_set_source_surface(cr, src, -sx, -sy);
  // Without padding, smoothing at the picture's outer edge would mix in transparent pixels and
  // fade the border.
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_paint(cr);
  cairo_restore(cr);
}

}  // namespace

// The region must have a slice, and any kind other than 9 is drawn as a 3-slice.
void drawSliced(cairo_t* cr, const PlacedRegion& region, double x, double y, double w, double h) {
  cairo_surface_t* src = region.picture.get();
  const Slice& s = *region.entry->slice;
  const double tw = region.entry->width, th = region.entry->height;
  if (s.kind == 9) {
    // A skin 40 wide with x = 10 and width = 20, drawn 100 wide at 0, has source cuts 0, 10, 30,
    // 40 and destination cuts 0, 10, 90, 100. The ends stay 10 wide and the centre grows from 20
    // to 80.
    const double xs[4] = {0, double(s.x), double(s.x + s.width), tw};
    const double ys[4] = {0, double(s.y), double(s.y + s.height), th};
    // Whole-pixel seams, as a renderer places them; fractional ones show as faint lines.
    const double dxs[4] = {x, x + s.x, std::round(x + w - (tw - s.x - s.width)), std::round(x + w)};
    const double dys[4] = {y, y + s.y, std::round(y + h - (th - s.y - s.height)), std::round(y + h)};
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c)
        blit(cr, src, xs[c], ys[r], xs[c + 1] - xs[c], ys[r + 1] - ys[r], dxs[c], dys[r], dxs[c + 1] - dxs[c],
             dys[r + 1] - dys[r]);
  } else {
    // With a height of 20 drawn at 32, k is 1.6, so an end 10 wide becomes 16. The middle takes
    // whatever width the two ends leave.
    const double k = h / th;
    const double left = std::round(s.x * k), right = std::round((tw - s.x - s.width) * k);
    blit(cr, src, 0, 0, s.x, th, x, y, left, h);
    blit(cr, src, s.x, 0, s.width, th, x + left, y, w - left - right, h);
    blit(cr, src, s.x + s.width, 0, tw - s.x - s.width, th, x + w - right, y, right, h);
  }
}

Surface atlasSheet(const BuiltAtlas& atlas) {
  const int w = cairo_image_surface_get_width(atlas.image.get());
  const int h = cairo_image_surface_get_height(atlas.image.get());
  Surface sheet = makeSurface(w, h);
  Context cr(cairo_create(sheet.get()));
  checkerboard(cr.get(), w, h);
  cairo_set_source_surface(cr.get(), atlas.image.get(), 0, 0);
  cairo_paint(cr.get());
  cairo_set_line_width(cr.get(), 1);
  for (const auto& r : atlas.regions) {
    cairo_set_source_rgba(cr.get(), 1, 0, 0.6, 0.7);
    // The half-pixel shift puts the one-pixel line on whole pixels just outside the region: for x
    // = 10 and width 20 it covers columns 9 and 30 and hides none of the picture.
    cairo_rectangle(cr.get(), r.inAtlas.x - 0.5, r.inAtlas.y - 0.5, r.inAtlas.width + 1,
                    r.inAtlas.height + 1);
    cairo_stroke(cr.get());
  }
  cairo_surface_flush(sheet.get());
  return sheet;
}

Surface skinsSheet(const BuiltAtlas& atlas) {
  std::vector<const PlacedRegion*> skins;
  for (const auto& r : atlas.regions)
    if (r.entry->slice) skins.push_back(&r);
  std::sort(skins.begin(), skins.end(), [](auto* a, auto* b) { return a->entry->name < b->entry->name; });
  // Each row: the name, the skin as drawn, then wider, taller and squatter stretches. Rows
  // fill three columns so the sheet stays readable at a glance.
  const double factors[][2] = {{1, 1}, {3, 1}, {6, 0.8}, {4, 1.6}};
  const int rowPad = 14, colPad = 16, labelWidth = 150, columns = 3;
  std::vector<double> rowHeights;
  double total = 0, widest = 0;
  for (auto* r : skins) {
    double rowW = labelWidth, rowH = 0;
    for (auto& f : factors) {
      rowW += r->entry->width * f[0] + colPad;
      rowH = std::max(rowH, r->entry->height * f[1]);
    }
    widest = std::max(widest, rowW);
    rowH = std::ceil(rowH);
    rowHeights.push_back(rowH + rowPad);
    total += rowH + rowPad;
  }
  // Rows are never split between columns, so an even third of the total gets 200 spare: a total of
  // 3000 gives columns 1200 high.
  const double columnHeight = total / columns + 200;
  Surface sheet =
      makeSurface(static_cast<int>(widest * columns) + colPad, static_cast<int>(columnHeight) + rowPad);
  Context cr(cairo_create(sheet.get()));
  checkerboard(cr.get(), cairo_image_surface_get_width(sheet.get()),
               cairo_image_surface_get_height(sheet.get()));
  cairo_select_font_face(cr.get(), "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr.get(), 13);
  double y = rowPad, left = 0;
  for (std::size_t i = 0; i < skins.size(); ++i) {
    const PlacedRegion* r = skins[i];
    if (y + rowHeights[i] > columnHeight) {
      y = rowPad;
      left += widest;
    }
    cairo_set_source_rgb(cr.get(), 0.1, 0.1, 0.1);
    cairo_move_to(cr.get(), left + 8, y + 16);
    cairo_show_text(cr.get(), r->entry->name.c_str());
    double x = left + labelWidth;
    for (auto& f : factors) {
      double w = std::round(r->entry->width * f[0]), h = std::round(r->entry->height * f[1]);
      // A 9-slice cannot shrink below its fixed border.
      const Slice& s = *r->entry->slice;
      // For a skin 20 high with a centre 2 high, the border needs 18, which beats the 16 that
      // factor 0.8 asks for. The result still fits the measured row, which allows for factor 1.6.
      if (s.kind == 9) h = std::max(h, double(r->entry->height - s.height));
      drawSliced(cr.get(), *r, x, y, w, h);
      x += w + colPad;
    }
    y += rowHeights[i];
  }
  cairo_surface_flush(sheet.get());
  return sheet;
}

}  // namespace atlas
