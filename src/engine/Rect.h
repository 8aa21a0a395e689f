#pragma once

#include <algorithm>

#include "engine/Point.h"

namespace engine {

// An axis-aligned rectangle; width and height are never negative for a rectangle
// that holds anything.
struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  float right() const { return x + width; }
  float bottom() const { return y + height; }
  bool empty() const { return width <= 0 || height <= 0; }
  // Half-open, so two rectangles that touch never both claim a point on the seam.
  bool contains(Point p) const { return p.x >= x && p.y >= y && p.x < right() && p.y < bottom(); }

  Rect intersection(const Rect& o) const {
    const float l = std::max(x, o.x);
    const float t = std::max(y, o.y);
    const float r = std::min(right(), o.right());
    const float b = std::min(bottom(), o.bottom());
    if (r <= l || b <= t) return {l, t, 0, 0};
    return {l, t, r - l, b - t};
  }
  // The smallest rectangle holding both; an empty one adds nothing.
  Rect united(const Rect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    const float l = std::min(x, o.x);
    const float t = std::min(y, o.y);
    return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
  }

  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
