#include "kit/Layout.h"

namespace kit {

engine::Size Layout::virtualContentSize(std::size_t, engine::Size, const LayoutBounds&) const {
  return {};
}

engine::Rect Layout::virtualItemBounds(std::size_t, std::size_t, engine::Size, const LayoutBounds&) const {
  return {};
}

IndexRange Layout::indicesInView(std::size_t count, engine::Size, const LayoutBounds&, engine::Rect) const {
  return {0, count};
}

}  // namespace kit
