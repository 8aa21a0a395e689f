/*
 * Works out a one-column grid from a typical row size and the row count, without visiting the
 * items.
 */
#include "kit/VerticalLayout.h"

#include <algorithm>

namespace kit {

VirtualGrid VerticalLayout::virtualGrid(std::size_t count, engine::Size typical,
                                        const LayoutBounds& bounds) const {
  const float columnWidth =
      bounds.width ? std::max(0.f, *bounds.width - padding.horizontal()) : typical.width;
  VirtualGrid grid{
      1, {padding.left, padding.top, typical.width, typical.height}, 0, typical.height + gap, {}};
  if (horizontalAlign == HorizontalAlign::Justify)
    grid.first.width = columnWidth;
  else
    grid.first.x += alignOffset(columnWidth, typical.width, horizontalAlign);
  // Three rows of 20 with gap 5 make 70. Zero is handled apart because count - 1 would wrap
  // around.
  const float stack = count == 0 ? 0 : count * typical.height + (count - 1) * gap;
  grid.content = {bounds.width ? *bounds.width : typical.width + padding.horizontal(),
                  stack + padding.vertical()};
  return grid;
}

}  // namespace kit
