#pragma once

#include "kit/Layout.h"

namespace kit {

// Children in one line, `gap` apart, inside `padding`: side by side or one below the
// other. The alignment across the line places each child in it (Justify stretches the
// child to the line's breadth); the alignment along the line places the whole line in a
// longer box. HorizontalLayout and VerticalLayout are its two directions.
class LinearLayout : public Layout {
 public:
  float gap = 0;
  Padding padding;
  HorizontalAlign horizontalAlign = HorizontalAlign::Left;
  VerticalAlign verticalAlign = VerticalAlign::Top;

  LayoutResult layout(std::span<const LayoutItem> items, const LayoutBounds& bounds) const override;

 protected:
  enum class Direction { Horizontal, Vertical };
  explicit LinearLayout(Direction direction) : direction_(direction) {}

 private:
  Direction direction_;
};

}  // namespace kit
