/*
 * Gives layouts that are not virtual neutral answers: empty sizes and bounds, and every item
 * counted as in view.
 */
#include "kit/Layout.h"

namespace kit {

Size Layout::virtualContentSize(std::size_t, Size, const LayoutBounds&) const {
  return {};
}

Rect Layout::virtualItemBounds(std::size_t, std::size_t, Size, const LayoutBounds&) const {
  return {};
}

IndexRange Layout::indicesInView(std::size_t count, Size, const LayoutBounds&, Rect) const {
  return {0, count};
}

}  // namespace kit
