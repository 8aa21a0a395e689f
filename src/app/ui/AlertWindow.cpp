/*
 * Shows a title above a body on a panel whose height follows from its text. The constructor
 * creates the labels, initialize() gives them their formats, and draw() measures them from top to
 * bottom before sizing the panel. Closing goes through the popup manager, which takes the window
 * down.
 */
#include "app/ui/AlertWindow.h"

#include "app/Assets.h"
#include "app/Main.h"
#include "app/utils/Relative.h"
#include "kit/Kit.h"
#include "kit/Label.h"
#include "kit/PopUpManager.h"

namespace vlback {

AlertWindow::AlertWindow(std::string titleText, std::string bodyText)
    : PopUpPanel([this] { close(); }),
      title(std::move(titleText)),
      body(std::move(bodyText)),
      scale(Main::SCALE),
      margin(static_cast<int>(40 * Main::SCALE)) {
  // Reads the member, since the parameter has been moved from.
  titleText_ = &addChild(std::make_unique<kit::Label>(title));
  titleText_->setWordWrap(true);
  bodyText_ = &addChild(std::make_unique<kit::Label>(body));
  bodyText_->setWordWrap(true);
}

void AlertWindow::initialize() {
  titleText_->setTextFormat(engine::makeTextFormat(Assets::getInstance().HelveticaLight,
                                                   static_cast<int>(40 * scale), 0x472F91,
                                                   static_cast<int>(-8 * scale)));
  bodyText_->setTextFormat(
      engine::makeTextFormat(Assets::getInstance().HelveticaRoman, static_cast<int>(24 * scale), 0x58585A));
}

void AlertWindow::draw() {
  // Ninety per cent of the whole stage, the side menu's width included.
  const float width = static_cast<float>(static_cast<int>(0.9 * (Main::inst ? Main::inst->wid : 640)));
  // With a root 640 wide and scale 1, width is 576 and inner 496. Each label needs its width and
  // then validate() before its height is read, because wrapping decides the height.
  const float inner = width - 2.f * margin;
  titleText_->setWidth(inner);
  titleText_->validate();
  titleText_->setPosition(static_cast<float>(margin), static_cast<float>(relativeY(97)));
  bodyText_->setWidth(inner);
  bodyText_->validate();
  bodyText_->setPosition(static_cast<float>(margin),
                         titleText_->y() + titleText_->height() + static_cast<float>(relativeY(24)));
  const float height = bodyText_->y() + bodyText_->height() + static_cast<float>(margin);
  fitPanel(width, height, static_cast<float>(15 * scale), static_cast<float>(relativeY(15)));
}

// Does nothing when the window is not attached to a kit.
void AlertWindow::close() {
  if (kit::Kit* k = kit()) k->popUps().removePopUp(*this);
}

}  // namespace vlback
