#include "app/ui/ContentColumn.h"

#include <cmath>

namespace vlback {

kit::AnchorData ContentColumn::at(float x, float y) {
  kit::AnchorData anchor;
  anchor.left = x;
  anchor.top = y;
  return anchor;
}

void ContentColumn::place(engine::DisplayObject& item, float gap, std::optional<float> x) {
  // Its height is known only once it is on the stage and measured.
  if (auto* control = dynamic_cast<kit::Control*>(&item)) control->validate();
  const kit::AnchorData anchor = at(x.value_or(x_), std::round(bottom_ + gap));
  container_.setAnchor(item, anchor);
  bottom_ = *anchor.top + item.height();
}

}  // namespace vlback
