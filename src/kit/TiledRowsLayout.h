#pragma once

#include "kit/Layout.h"

namespace kit {

// Tiles in rows, left to right then top to bottom. Every tile is as wide as the widest
// child and as high as the highest, so tiles need not be square. As many columns fit as
// the width allows (at least one); with no width, `requestedColumns` or one row.
class TiledRowsLayout : public Layout {
 public:
  float horizontalGap = 0;
  float verticalGap = 0;
  Padding padding;
  std::size_t requestedColumns = 0;                             // 0: as many as fit
  HorizontalAlign horizontalAlign = HorizontalAlign::Left;      // the block of columns in the width
  HorizontalAlign tileHorizontalAlign = HorizontalAlign::Left;  // a child inside its tile
  VerticalAlign tileVerticalAlign = VerticalAlign::Top;
  bool useVirtualLayout = false;

  LayoutResult layout(std::span<const LayoutItem> items, const LayoutBounds& bounds) const override;

  std::size_t columnCount(std::size_t count, engine::Size tile, const LayoutBounds& bounds) const;

  bool isVirtual() const override { return useVirtualLayout; }
  VirtualGrid virtualGrid(std::size_t count, engine::Size typical, const LayoutBounds& bounds) const override;

 private:
  engine::Rect tileBounds(std::size_t index, std::size_t columns, engine::Size tile,
                          const LayoutBounds& bounds) const;
  engine::Size blockSize(std::size_t count, std::size_t columns, engine::Size tile) const;
};

}  // namespace kit
