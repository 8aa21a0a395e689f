#pragma once

#include <functional>

#include "kit/Control.h"

namespace kit {

// A control round parts that take their taps themselves (an engine picture button):
// the parts' tap and a key reach the same action. Tab stops on it; Enter and Space run
// `onTriggered`, which the owner also gives the part's tap. Its size is what its parts
// span.
class ActionArea : public Control {
 public:
  ActionArea();

  std::function<void()> onTriggered;

  bool isFocusable() const override { return enabled() && onTriggered != nullptr; }
  bool handleNavigationKey(NavigationKey key) override;

 protected:
  std::optional<platform::AccessibleRole> defaultAccessibleRole() const override {
    return platform::AccessibleRole::PushButton;
  }
};

}  // namespace kit
