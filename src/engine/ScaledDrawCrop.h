#pragma once

namespace engine {

// A rectangle of whole pixels (or texels): the form the software renderer takes a draw in.
struct PixelBox {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;

  friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

// Cuts a scaled draw of the texels `source` into the pixels `dest` down to the part of
// `dest` inside `bounds`. A cut edge of the source moves in proportion and is rounded to
// a whole texel, as SDL rounds it where a clip cuts a scaled draw; an edge left whole
// stays as it was. False when no pixel of the draw is inside `bounds`.
//
// SDL's software renderer scales a draw that reaches past its target's edge into a
// temporary surface of the whole destination first (for a background stretched past the
// screen, tens of megabytes a frame); a draw cut to the target never takes that path.
bool cropScaledDraw(PixelBox& source, PixelBox& dest, const PixelBox& bounds);

}  // namespace engine
