#pragma once

#include "engine/Rect.h"
#include "engine/Size.h"

namespace kit {

// Space kept free inside a control's edges. Any side may be negative: a label nudged up
// over its skin's bevel is a top padding below zero.
struct Padding {
  float top = 0;
  float right = 0;
  float bottom = 0;
  float left = 0;

  static Padding all(float v) { return {v, v, v, v}; }
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
  friend bool operator==(const Padding&, const Padding&) = default;
};

enum class HorizontalAlign { Left, Center, Right, Justify };
enum class VerticalAlign { Top, Middle, Bottom, Justify };

// Offset of a length inside a span for an alignment (Justify starts at the edge).
inline float alignOffset(float span, float length, HorizontalAlign a) {
  switch (a) {
    case HorizontalAlign::Center:
      return (span - length) / 2;
    case HorizontalAlign::Right:
      return span - length;
    default:
      return 0;
  }
}
inline float alignOffset(float span, float length, VerticalAlign a) {
  switch (a) {
    case VerticalAlign::Middle:
      return (span - length) / 2;
    case VerticalAlign::Bottom:
      return span - length;
    default:
      return 0;
  }
}

}  // namespace kit
