#include "kit/VerticalLayout.h"

#include <algorithm>
#include <cmath>

namespace kit {

engine::Size VerticalLayout::virtualContentSize(std::size_t count, engine::Size typical,
                                                const LayoutBounds& bounds) const {
  const float stack = count == 0 ? 0 : count * typical.height + (count - 1) * gap;
  const float width = bounds.width ? *bounds.width : typical.width + padding.horizontal();
  return {width, stack + padding.vertical()};
}

engine::Rect VerticalLayout::virtualItemBounds(std::size_t index, std::size_t, engine::Size typical,
                                               const LayoutBounds& bounds) const {
  const float columnWidth =
      bounds.width ? std::max(0.f, *bounds.width - padding.horizontal()) : typical.width;
  engine::Rect r{padding.left, padding.top + index * (typical.height + gap), typical.width, typical.height};
  if (horizontalAlign == HorizontalAlign::Justify)
    r.width = columnWidth;
  else
    r.x += alignOffset(columnWidth, typical.width, horizontalAlign);
  return r;
}

IndexRange VerticalLayout::indicesInView(std::size_t count, engine::Size typical, const LayoutBounds&,
                                         engine::Rect view) const {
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
