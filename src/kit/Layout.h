#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "kit/Geometry.h"

namespace kit {

// Where an anchored child sits: each distance is from the container's edge, or, when
// its relative index names another child, from that child's facing edge.
struct AnchorData {
  std::optional<float> left, right, top, bottom;
  std::optional<float> horizontalCenter, verticalCenter;
  // Index of the child the distance is measured from (its right edge for `left`, its
  // left edge for `right`, and so on); empty means the container's edge.
  std::optional<std::size_t> leftAnchor, rightAnchor, topAnchor, bottomAnchor;
};

// What a layout knows of a child: its measured size and, for anchor layouts, where it
// is tied.
struct LayoutItem {
  float width = 0;
  float height = 0;
  const AnchorData* anchor = nullptr;
};

// The box a layout fills: an explicit width or height, or none when the container
// measures itself from its content.
struct LayoutBounds {
  std::optional<float> width;
  std::optional<float> height;
};

struct LayoutResult {
  std::vector<engine::Rect> items;
  engine::Size content;  // the space the children need, padding included
};

// Items [first, last) that a virtual layout gives renderers to.
struct IndexRange {
  std::size_t first = 0;
  std::size_t last = 0;
  std::size_t size() const { return last - first; }
  bool contains(std::size_t i) const { return i >= first && i < last; }
  friend bool operator==(const IndexRange&, const IndexRange&) = default;
};

// Where a virtual layout puts `count` items of one typical size: in rows of `columns`,
// starting at `first`, each item `columnStep` right of the one before it in its row and
// each row `rowStep` below the one before.
struct VirtualGrid {
  std::size_t columns = 1;
  engine::Rect first;
  float columnStep = 0;
  float rowStep = 0;
  engine::Size content;  // the space all the items need, padding included
};

// Places a container's children. Pure: it reads sizes and returns rectangles, so the
// maths is tested without a display.
class Layout {
 public:
  virtual ~Layout() = default;
  virtual LayoutResult layout(std::span<const LayoutItem> items, const LayoutBounds& bounds) const = 0;

  // A virtual layout places `count` items of one typical size on a grid without a
  // renderer for each, and names the items that a scrolled view shows.
  virtual bool isVirtual() const { return false; }
  virtual VirtualGrid virtualGrid(std::size_t count, engine::Size typical, const LayoutBounds& bounds) const;
  engine::Size virtualContentSize(std::size_t count, engine::Size typical, const LayoutBounds& bounds) const;
  engine::Rect virtualItemBounds(std::size_t index, std::size_t count, engine::Size typical,
                                 const LayoutBounds& bounds) const;
  IndexRange indicesInView(std::size_t count, engine::Size typical, const LayoutBounds& bounds,
                           engine::Rect view) const;
};

}  // namespace kit
