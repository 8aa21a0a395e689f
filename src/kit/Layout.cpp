/*
 * Answers a scrolled view's questions by arithmetic on one grid: the size of all items, the box of
 * one, and the range in view. Each answer starts from virtualGrid, which a virtual layout
 * overrides; the base version gives a grid with zero steps.
 */
#include "kit/Layout.h"

#include <algorithm>
#include <cmath>

namespace kit {

VirtualGrid Layout::virtualGrid(std::size_t, engine::Size, const LayoutBounds&) const {
  return {};
}

engine::Size Layout::virtualContentSize(std::size_t count, engine::Size typical,
                                        const LayoutBounds& bounds) const {
  return virtualGrid(count, typical, bounds).content;
}

engine::Rect Layout::virtualItemBounds(std::size_t index, std::size_t count, engine::Size typical,
                                       const LayoutBounds& bounds) const {
  const VirtualGrid grid = virtualGrid(count, typical, bounds);
  engine::Rect r = grid.first;
  r.x += (index % grid.columns) * grid.columnStep;
  r.y += (index / grid.columns) * grid.rowStep;
  return r;
}

// With 10 items in 3 columns, a row step of 20 and the first row at 0, a view from 50 to 110
// touches rows 2 to 5, so the range is 6 to 18, cut to 6 to 10.
IndexRange Layout::indicesInView(std::size_t count, engine::Size typical, const LayoutBounds& bounds,
                                 engine::Rect view) const {
  const VirtualGrid grid = virtualGrid(count, typical, bounds);
  // A zero step cannot be divided by, so the range is then every item.
  if (count == 0 || grid.rowStep <= 0) return {0, count};
  const float top = std::max(0.f, view.y - grid.first.y);
  const float bottom = view.bottom() - grid.first.y;
  if (bottom <= 0) return {0, 0};
  const auto firstRow = static_cast<std::size_t>(std::floor(top / grid.rowStep));
  const auto lastRow = static_cast<std::size_t>(std::ceil(bottom / grid.rowStep));
  const std::size_t first = std::min(count, firstRow * grid.columns);
  return {first, std::max(first, std::min(count, lastRow * grid.columns))};
}

}  // namespace kit
