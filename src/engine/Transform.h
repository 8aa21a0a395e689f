#pragma once

#include <algorithm>

#include "engine/Point.h"
#include "engine/Rect.h"

namespace engine {

// The display tree knows no rotation, so a placement is a scale followed by a
// translation: p' = (p.x * scaleX + tx, p.y * scaleY + ty). A negative scale mirrors.
struct Transform {
  float scaleX = 1;
  float scaleY = 1;
  float tx = 0;
  float ty = 0;

  Point apply(Point p) const { return {p.x * scaleX + tx, p.y * scaleY + ty}; }
  // The rectangle the transformed corners span (mirroring swaps the edges back).
  Rect apply(const Rect& r) const {
    const Point a = apply(Point{r.x, r.y});
    const Point b = apply(Point{r.right(), r.bottom()});
    const float l = std::min(a.x, b.x);
    const float t = std::min(a.y, b.y);
    return {l, t, std::max(a.x, b.x) - l, std::max(a.y, b.y) - t};
  }
  // Undoes apply(); a zero scale has no inverse and maps everything to the origin.
  Point invert(Point p) const {
    return {scaleX != 0 ? (p.x - tx) / scaleX : 0, scaleY != 0 ? (p.y - ty) / scaleY : 0};
  }
  // The transform that applies `inner` first, then this one.
  Transform then(const Transform& inner) const {
    return {scaleX * inner.scaleX, scaleY * inner.scaleY, inner.tx * scaleX + tx, inner.ty * scaleY + ty};
  }

  friend bool operator==(const Transform&, const Transform&) = default;
};

}  // namespace engine
