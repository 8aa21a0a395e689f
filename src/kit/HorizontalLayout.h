#pragma once

#include "kit/LinearLayout.h"

namespace kit {

// Children side by side, `gap` apart, inside `padding`. `verticalAlign` places each
// child in the row (Justify stretches it to the row's height); `horizontalAlign` places
// the whole row in a wider box.
class HorizontalLayout : public LinearLayout {
 public:
  HorizontalLayout() : LinearLayout(Direction::Horizontal) {}
};

}  // namespace kit
