#pragma once

namespace kit {

// Sizes and positions of the kit's layout work, in stage pixels. Kept free of the
// engine's types so layout maths is tested without a display.
struct Size {
  float width = 0;
  float height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  float right() const { return x + width; }
  float bottom() const { return y + height; }
  bool contains(float px, float py) const { return px >= x && py >= y && px < x + width && py < y + height; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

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
