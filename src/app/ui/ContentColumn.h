#pragma once

#include <memory>
#include <optional>

#include "engine/DisplayObject.h"
#include "kit/Control.h"
#include "kit/ScrollContainer.h"

namespace vlback {

// Places a page's items one under another in a content container, each a given
// distance below the bottom of the one before (the first that distance below the top).
class ContentColumn {
 public:
  ContentColumn(kit::ScrollContainer& container, float x) : container_(container), x_(x) {}

  // Adds the item at the column's x, or at `x` when given.
  template <class T>
  T& add(std::unique_ptr<T> item, float gap, std::optional<float> x = {}) {
    T& added = container_.addItem(std::move(item));
    place(added, gap, x);
    return added;
  }

  // The bottom of the last item placed.
  float bottom() const { return bottom_; }

  // Anchor data that ties an item's top left corner to (x, y) of the container.
  static kit::AnchorData at(float x, float y);

 private:
  void place(engine::DisplayObject& item, float gap, std::optional<float> x);

  kit::ScrollContainer& container_;
  float x_;
  float bottom_ = 0;
};

}  // namespace vlback
