#include "engine/ScaledDrawCrop.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// One axis: the destination [from, from + size) cut to [low, high), the source span
// [sourceFrom, sourceFrom + sourceSize) cut in proportion.
bool cropAxis(int& sourceFrom, int& sourceSize, int& from, int& size, int low, int high) {
  const int shownFrom = std::max(from, low);
  const int shownTo = std::min(from + size, high);
  if (shownTo <= shownFrom || sourceSize <= 0) return false;
  if (shownFrom == from && shownTo == from + size) return true;
  const double texelsPerPixel = static_cast<double>(sourceSize) / size;
  const int sourceTo = sourceFrom + sourceSize;
  int a = sourceFrom;
  int b = sourceTo;
  if (shownFrom != from)
    a = static_cast<int>(std::floor(sourceFrom + (shownFrom - from) * texelsPerPixel + 0.5));
  if (shownTo != from + size)
    b = static_cast<int>(std::floor(sourceFrom + (shownTo - from) * texelsPerPixel + 0.5));
  // A sliver narrower than half a texel still shows the texel under it.
  a = std::clamp(a, sourceFrom, sourceTo - 1);
  b = std::clamp(b, a + 1, sourceTo);
  sourceFrom = a;
  sourceSize = b - a;
  from = shownFrom;
  size = shownTo - shownFrom;
  return true;
}

}  // namespace

bool cropScaledDraw(PixelBox& source, PixelBox& dest, const PixelBox& bounds) {
  PixelBox s = source;
  PixelBox d = dest;
  if (!cropAxis(s.x, s.w, d.x, d.w, bounds.x, bounds.x + bounds.w)) return false;
  if (!cropAxis(s.y, s.h, d.y, d.h, bounds.y, bounds.y + bounds.h)) return false;
  source = s;
  dest = d;
  return true;
}

}  // namespace engine
