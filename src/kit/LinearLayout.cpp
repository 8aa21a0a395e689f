/*
 * Places items one after another along x or y in two passes. The first adds up the line's length
 * and finds its broadest item; the second walks a position along the line and writes one rectangle
 * per item, in the order given. The padding used here is the layout's own, apart from what a
 * container has already taken off the bounds.
 */
#include "kit/LinearLayout.h"

#include <algorithm>

namespace kit {

LayoutResult LinearLayout::layout(std::span<const LayoutItem> items, const LayoutBounds& bounds) const {
  // Written once for a line along x; a vertical line swaps x and y throughout.
  const bool vertical = direction_ == Direction::Vertical;
  auto along = [&](float w, float h) { return vertical ? h : w; };
  auto breadth = [&](float w, float h) { return vertical ? w : h; };
  // For a vertical line, position 10, cross 3, length 20 and width 50 become x 3, y 10, width 50,
  // height 20.
  auto rect = [&](float pos, float cross, float length, float width) {
    return vertical ? Rect{cross, pos, width, length} : Rect{pos, cross, length, width};
  };
  const float padStart = vertical ? padding.top : padding.left;
  const float padCrossStart = vertical ? padding.left : padding.top;
  const float padAlong = along(padding.horizontal(), padding.vertical());
  const float padCross = breadth(padding.horizontal(), padding.vertical());
  const std::optional<float> boxAlong = vertical ? bounds.height : bounds.width;
  const std::optional<float> boxCross = vertical ? bounds.width : bounds.height;
  auto offsetAlong = [&](float span, float length) {
    return vertical ? alignOffset(span, length, verticalAlign) : alignOffset(span, length, horizontalAlign);
  };
  auto offsetCross = [&](float span, float length) {
    return vertical ? alignOffset(span, length, horizontalAlign) : alignOffset(span, length, verticalAlign);
  };
  const bool justify =
      vertical ? horizontalAlign == HorizontalAlign::Justify : verticalAlign == VerticalAlign::Justify;

  LayoutResult out;
  out.items.reserve(items.size());
  float broadest = 0;
  float line = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    broadest = std::max(broadest, breadth(items[i].width, items[i].height));
    // The gap counts only between items: three of 20 with a gap of 5 make 70.
    line += along(items[i].width, items[i].height) + (i > 0 ? gap : 0);
  }
  // A given box sets the breadth even when an item is broader; only without one does the broadest
  // item decide.
  const float lineBreadth = boxCross ? std::max(0.f, *boxCross - padCross) : broadest;
  float pos = padStart;
  // The offset is held at zero or more, so a line longer than its box starts at the padding and
  // runs over at the far end.
  if (boxAlong) pos += std::max(0.f, offsetAlong(*boxAlong - padAlong, line));
  for (const LayoutItem& item : items) {
    const float length = along(item.width, item.height);
    const float width = breadth(item.width, item.height);
    // Justify replaces the item's own breadth, which can shrink it as well as stretch it.
    if (justify) {
      out.items.push_back(rect(pos, padCrossStart, length, lineBreadth));
    } else {
      out.items.push_back(rect(pos, padCrossStart + offsetCross(lineBreadth, width), length, width));
    }
    pos += length + gap;
  }
  out.content = vertical ? Size{lineBreadth + padCross, line + padAlong}
                         : Size{line + padAlong, lineBreadth + padCross};
  return out;
}

}  // namespace kit
