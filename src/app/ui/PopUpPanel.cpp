/*
 * Builds a pop-up's background and close button once, then sizes and places them whenever a
 * subclass finishes its layout through fitPanel.
 */
#include "app/ui/PopUpPanel.h"

#include "app/Assets.h"
#include "engine/Scale9Image.h"
#include "kit/Button.h"
#include "kit/Kit.h"
#include "kit/PopUpManager.h"

namespace vlback {

PopUpPanel::PopUpPanel(std::function<void()> onClose) {
  background_ = &addChild(Assets::getScale9ImageByID("tipBG", {20, 20, 26, 16}));
  auto button = std::make_unique<kit::Button>();
  button->setName("close");
  button->addStyleName(Assets::CLOSE_BUTTON);
  button->setAccessibleName("Close");
  button->onTriggered = std::move(onClose);
  close_ = &addChild(std::move(button));
}

kit::Control* PopUpPanel::cancelControl() const {
  return close_;
}

void PopUpPanel::fitPanel(float width, float height, float right, float top) {
  // Validating first brings the button's width up to date, since its x depends on it: width 600,
  // right 20 and a 40 wide button give 540.
  close_->validate();
  close_->setPosition(width - right - close_->width(), top);
  const bool resized = setActualSize(width, height);
  background_->setSize(width, height);
  if (resized && parent()) {
    if (kit::Kit* k = kit()) k->popUps().centrePopUp(*this);
  }
}

}  // namespace vlback
