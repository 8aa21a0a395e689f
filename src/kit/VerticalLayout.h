#pragma once

#include "kit/LinearLayout.h"

namespace kit {

// Children one below the other, `gap` apart, inside `padding`. `horizontalAlign`
// places each child across the column (Justify stretches it to the column's width);
// `verticalAlign` places the whole stack in a taller box.
class VerticalLayout : public LinearLayout {
 public:
  VerticalLayout() : LinearLayout(Direction::Vertical) {}

  bool useVirtualLayout = false;

  bool isVirtual() const override { return useVirtualLayout; }
  VirtualGrid virtualGrid(std::size_t count, engine::Size typical, const LayoutBounds& bounds) const override;
};

}  // namespace kit
