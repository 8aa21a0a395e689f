#pragma once

#include "kit/Button.h"

namespace kit {

// A check box: an icon for each of its two states beside a label, `gap` apart. A tap
// toggles it. Its looks come from the theme like any button's.
class Check : public Button {
 public:
  explicit Check(std::string label = "");
  void setIcon(std::unique_ptr<engine::DisplayObject> icon) {
    Button::setIcon(ButtonState::Up, std::move(icon));
  }
  void setSelectedIcon(std::unique_ptr<engine::DisplayObject> icon) {
    Button::setIcon(ButtonState::SelectedUp, std::move(icon));
  }
  using Button::setIcon;

 protected:
  std::optional<platform::AccessibleRole> defaultAccessibleRole() const override {
    return platform::AccessibleRole::CheckBox;
  }
};

}  // namespace kit
