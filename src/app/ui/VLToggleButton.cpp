#include "app/ui/VLToggleButton.h"

namespace vlback {

VLToggleButton::VLToggleButton(std::string id_, std::string label,
                               std::function<void(VLToggleButton&)> onClicked_, bool selected)
    : kit::Button(std::move(label)),
      id(std::move(id_)),
      onClicked(std::move(onClicked_)),
      initiallySelected_(selected) {
  addStyleName(STYLE);
  setWidth(WIDTH);
}

void VLToggleButton::initialize() {
  kit::Button::initialize();
  setSelected(initiallySelected_);
}

void VLToggleButton::trigger() {
  // Not the kit's trigger: that would flip a toggle's selection, which is the owner's.
  if (auto clicked = onClicked) clicked(*this);
}

}  // namespace vlback
