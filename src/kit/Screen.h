#pragma once

#include <string>

#include "kit/Control.h"

namespace kit {

class ScreenNavigator;

// A screen shown by a screen navigator. It signals completion with complete(); the
// navigator then shows the screen registered as its completion target, which replaces
// and destroys this one, so complete() must be the last thing the screen does.
class Screen : public Control {
 public:
  ScreenNavigator* owner() const { return owner_; }
  const std::string& screenId() const { return screenId_; }
  void complete();

 protected:
  std::optional<platform::AccessibleRole> defaultAccessibleRole() const override {
    return platform::AccessibleRole::Panel;
  }

 private:
  friend class ScreenNavigator;
  ScreenNavigator* owner_ = nullptr;
  std::string screenId_;
};

}  // namespace kit
