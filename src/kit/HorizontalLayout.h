#pragma once

#include "kit/Layout.h"

namespace kit {

// Children side by side, `gap` apart, inside `padding`. `verticalAlign` places each
// child in the row (Justify stretches it to the row's height); `horizontalAlign` places
// the whole row in a wider box.
class HorizontalLayout : public Layout {
 public:
  float gap = 0;
  Padding padding;
  HorizontalAlign horizontalAlign = HorizontalAlign::Left;
  VerticalAlign verticalAlign = VerticalAlign::Top;

  LayoutResult layout(std::span<const LayoutItem> items, const LayoutBounds& bounds) const override;
};

}  // namespace kit
