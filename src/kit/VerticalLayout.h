#pragma once

#include "kit/Layout.h"

namespace kit {

// Children one below the other, `gap` apart, inside `padding`. `horizontalAlign`
// places each child across the column (Justify stretches it to the column's width);
// `verticalAlign` places the whole stack in a taller box.
class VerticalLayout : public Layout {
 public:
  float gap = 0;
  Padding padding;
  HorizontalAlign horizontalAlign = HorizontalAlign::Left;
  VerticalAlign verticalAlign = VerticalAlign::Top;
  bool useVirtualLayout = false;

  LayoutResult layout(std::span<const LayoutItem> items, const LayoutBounds& bounds) const override;

  bool isVirtual() const override { return useVirtualLayout; }
  Size virtualContentSize(std::size_t count, Size typical, const LayoutBounds& bounds) const override;
  Rect virtualItemBounds(std::size_t index, std::size_t count, Size typical,
                         const LayoutBounds& bounds) const override;
  IndexRange indicesInView(std::size_t count, Size typical, const LayoutBounds& bounds,
                           Rect view) const override;
};

}  // namespace kit
