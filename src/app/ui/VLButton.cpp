/*
 * Sets up a styled button with an optional icon and routes its trigger through callBack, which
 * gets the id and both callbacks. The two constructors differ only in which callback they fill.
 */
#include "app/ui/VLButton.h"

#include "app/Assets.h"
#include "app/Main.h"
#include "app/ui/ClickCallback.h"
#include "engine/Image.h"

namespace vlback {

VLButton::VLButton(std::string label, Callback onClicked_, std::string icon, std::string id_,
                   std::string skin_)
    : kit::Button(std::move(label)),
      onClicked(std::move(onClicked_)),
      id(std::move(id_)),
      skin(std::move(skin_)),
      ico(std::move(icon)) {
  // An empty name skips the lookup, leaving the default icon unset.
  if (!ico.empty()) setIcon(ico);
  setHorizontalAlign(kit::HorizontalAlign::Left);
  setVerticalAlign(kit::VerticalAlign::Middle);
  setLabelHeight(static_cast<float>(40 * Main::SCALE));
  addStyleName(skin.empty() ? DEFAULT_SKIN : skin);
}

// Delegates with an empty Callback and id, then stores the function, so only onClickedNoArgument
// can be set.
VLButton::VLButton(std::string label, std::function<void()> onClicked_, std::string icon, std::string skin_)
    : VLButton(std::move(label), Callback{}, std::move(icon), "", std::move(skin_)) {
  onClickedNoArgument = std::move(onClicked_);
}

void VLButton::setIcon(const std::string& name) {
  ico = name;
  setDefaultIcon(Assets::getIconImageByID(name));
}

void VLButton::trigger() {
  kit::Button::trigger();
  callBack(id, onClicked, onClickedNoArgument);
}

}  // namespace vlback
