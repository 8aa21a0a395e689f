#pragma once

#include <functional>

#include "kit/ScrollContainer.h"

namespace kit {

// What the kit's scrolling lists share: assistive technology hears a list, a tap on an
// item may select it, and one callback hears of each new selection.
class ItemList : public ScrollContainer {
 public:
  bool isSelectable = true;
  // Told after the selection changed.
  std::function<void()> onChange;

 protected:
  std::optional<platform::AccessibleRole> defaultAccessibleRole() const override {
    return platform::AccessibleRole::List;
  }
};

}  // namespace kit
