#include "kit/VerticalLayout.h"

#include <algorithm>
#include <cmath>

namespace kit {

LayoutResult VerticalLayout::layout(std::span<const LayoutItem> items, const LayoutBounds& bounds) const {
  LayoutResult out;
  out.items.reserve(items.size());
  float widest = 0;
  float stack = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    widest = std::max(widest, items[i].width);
    stack += items[i].height + (i > 0 ? gap : 0);
  }
  const float columnWidth = bounds.width ? std::max(0.f, *bounds.width - padding.horizontal()) : widest;
  float y = padding.top;
  if (bounds.height)
    y += std::max(0.f, alignOffset(*bounds.height - padding.vertical(), stack, verticalAlign));
  for (const LayoutItem& item : items) {
    Rect r{0, y, item.width, item.height};
    if (horizontalAlign == HorizontalAlign::Justify) {
      r.width = columnWidth;
      r.x = padding.left;
    } else {
      r.x = padding.left + alignOffset(columnWidth, item.width, horizontalAlign);
    }
    out.items.push_back(r);
    y += item.height + gap;
  }
  out.content = {columnWidth + padding.horizontal(), stack + padding.vertical()};
  return out;
}

Size VerticalLayout::virtualContentSize(std::size_t count, Size typical, const LayoutBounds& bounds) const {
  const float stack = count == 0 ? 0 : count * typical.height + (count - 1) * gap;
  const float width = bounds.width ? *bounds.width : typical.width + padding.horizontal();
  return {width, stack + padding.vertical()};
}

Rect VerticalLayout::virtualItemBounds(std::size_t index, std::size_t, Size typical,
                                       const LayoutBounds& bounds) const {
  const float columnWidth =
      bounds.width ? std::max(0.f, *bounds.width - padding.horizontal()) : typical.width;
  Rect r{padding.left, padding.top + index * (typical.height + gap), typical.width, typical.height};
  if (horizontalAlign == HorizontalAlign::Justify)
    r.width = columnWidth;
  else
    r.x += alignOffset(columnWidth, typical.width, horizontalAlign);
  return r;
}

IndexRange VerticalLayout::indicesInView(std::size_t count, Size typical, const LayoutBounds&,
                                         Rect view) const {
  const float step = typical.height + gap;
  if (count == 0 || step <= 0) return {0, count};
  const float top = std::max(0.f, view.y - padding.top);
  const float bottom = view.bottom() - padding.top;
  if (bottom <= 0) return {0, 0};
  const auto first = std::min(count, static_cast<std::size_t>(std::floor(top / step)));
  const auto last = std::min(count, static_cast<std::size_t>(std::ceil(bottom / step)));
  return {first, std::max(first, last)};
}

}  // namespace kit
