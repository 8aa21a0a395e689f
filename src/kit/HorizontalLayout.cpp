/*
 * Sets items in a row in two passes: the first finds the row's width and tallest item, the second
 * places each item using them.
 */
#include "kit/HorizontalLayout.h"

#include <algorithm>

namespace kit {

LayoutResult HorizontalLayout::layout(std::span<const LayoutItem> items, const LayoutBounds& bounds) const {
  LayoutResult out;
  out.items.reserve(items.size());
  float tallest = 0;
  float row = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    tallest = std::max(tallest, items[i].height);
    row += items[i].width + (i > 0 ? gap : 0);
  }
  const float rowHeight = bounds.height ? std::max(0.f, *bounds.height - padding.vertical()) : tallest;
  float x = padding.left;
  // A row wider than the box starts at the left padding and overflows to the right, since a
  // negative offset is cut to 0. A row of 60 in 100 free pixels, centred, is shifted by 20.
  if (bounds.width)
    x += std::max(0.f, alignOffset(*bounds.width - padding.horizontal(), row, horizontalAlign));
  for (const LayoutItem& item : items) {
    Rect r{x, 0, item.width, item.height};
    if (verticalAlign == VerticalAlign::Justify) {
      r.height = rowHeight;
      r.y = padding.top;
    } else {
      r.y = padding.top + alignOffset(rowHeight, item.height, verticalAlign);
    }
    out.items.push_back(r);
    x += item.width + gap;
  }
  out.content = {row + padding.horizontal(), rowHeight + padding.vertical()};
  return out;
}

}  // namespace kit
