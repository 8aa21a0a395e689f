/*
 * Places items in a grid of equal tiles, either from their measured sizes or from one typical
 * size. Both layout() and virtualGrid() first get a column count, then use the same helpers for
 * tile positions and block size, so a change to a helper affects both.
 */
#include "kit/TiledRowsLayout.h"

#include <algorithm>
#include <cmath>

namespace kit {

std::size_t TiledRowsLayout::columnCount(std::size_t count, engine::Size tile,
                                         const LayoutBounds& bounds) const {
  std::size_t columns = requestedColumns;
  if (bounds.width) {
    // The extra gap stands for the one the last column does not need. With width 320, padding 10
    // on each side, tiles of 70 and gap 10, this is 310 / 80, so 3 columns fit; 4 would need 310
    // of the 300 inside.
    const float space = *bounds.width - padding.horizontal() + horizontalGap;
    const float step = tile.width + horizontalGap;
    const auto fit = step > 0 ? static_cast<std::size_t>(std::max(0.f, std::floor(space / step))) : count;
    columns = columns == 0 ? fit : std::min(columns, fit);
  } else if (columns == 0) {
    columns = count;
  }
  // At least 1, since the other helpers divide by the column count.
  return std::max<std::size_t>(1, columns);
}

engine::Size TiledRowsLayout::blockSize(std::size_t count, std::size_t columns, engine::Size tile) const {
  // Returns early because used - 1 and rows - 1 would wrap around at zero.
  if (count == 0) return {};
  const std::size_t used = std::min(count, columns);
  // Rounds up: 7 items in 3 columns take 3 rows.
  const std::size_t rows = (count + columns - 1) / columns;
  return {used * tile.width + (used - 1) * horizontalGap, rows * tile.height + (rows - 1) * verticalGap};
}

engine::Rect TiledRowsLayout::tileBounds(std::size_t index, std::size_t columns, engine::Size tile,
                                         const LayoutBounds& bounds) const {
  float left = padding.left;
  if (bounds.width) {
    // Counts every column, even those the items do not fill, so a short row is aligned as a full
    // one would be. A block wider than the space starts at the left padding.
    const float block = columns * tile.width + (columns - 1) * horizontalGap;
    left += std::max(0.f, alignOffset(*bounds.width - padding.horizontal(), block, horizontalAlign));
  }
  const std::size_t row = index / columns;
  const std::size_t column = index % columns;
  return {left + column * (tile.width + horizontalGap), padding.top + row * (tile.height + verticalGap),
          tile.width, tile.height};
}

LayoutResult TiledRowsLayout::layout(std::span<const LayoutItem> items, const LayoutBounds& bounds) const {
  engine::Size tile;
  for (const LayoutItem& item : items) {
    tile.width = std::max(tile.width, item.width);
    tile.height = std::max(tile.height, item.height);
  }
  const std::size_t columns = columnCount(items.size(), tile, bounds);
  LayoutResult out;
  out.items.reserve(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    const engine::Rect t = tileBounds(i, columns, tile, bounds);
    out.items.push_back({t.x + alignOffset(tile.width, items[i].width, tileHorizontalAlign),
                         t.y + alignOffset(tile.height, items[i].height, tileVerticalAlign), items[i].width,
                         items[i].height});
  }
  const engine::Size block = blockSize(items.size(), columns, tile);
  out.content = {block.width + padding.horizontal(), block.height + padding.vertical()};
  // The content is at least as wide as the given width, but grows if a single tile is wider.
  if (bounds.width) out.content.width = std::max(out.content.width, *bounds.width);
  return out;
}

VirtualGrid TiledRowsLayout::virtualGrid(std::size_t count, engine::Size typical,
                                         const LayoutBounds& bounds) const {
  const std::size_t columns = columnCount(count, typical, bounds);
  const engine::Size block = blockSize(count, columns, typical);
  VirtualGrid grid{columns,
                   tileBounds(0, columns, typical, bounds),
                   typical.width + horizontalGap,
                   typical.height + verticalGap,
                   {block.width + padding.horizontal(), block.height + padding.vertical()}};
  if (bounds.width) grid.content.width = std::max(grid.content.width, *bounds.width);
  return grid;
}

}  // namespace kit
