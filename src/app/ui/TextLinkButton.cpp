/*
 * A button shown as underlined text, with its padding and font size derived from the global scale
 * captured at construction. Triggering runs the base behaviour and then passes the id and both
 * callbacks to callBack.
 */
#include "app/ui/TextLinkButton.h"

#include "app/Assets.h"
#include "app/Main.h"
#include "app/ui/ClickCallback.h"

namespace vlback {

TextLinkButton::TextLinkButton(std::string label, std::function<void(const std::string&)> onClicked_,
                               std::string id_, bool onTablet)
    : kit::Button(std::move(label)),
      onClicked(std::move(onClicked_)),
      id(std::move(id_)),
      onTablet_(onTablet),
      scale_(Main::SCALE) {
  setHorizontalAlign(kit::HorizontalAlign::Left);
  setVerticalAlign(kit::VerticalAlign::Middle);
  // Larger screens keep the design's 40 pixels rather than growing them.
  setPadding(scale_ > 1 ? 40.f : static_cast<float>(40 * scale_));
}

void TextLinkButton::initialize() {
  // The base goes first, so the label format set below is the last one applied.
  kit::Button::initialize();
  // The size is cut to whole pixels: at scale 0.75, 30 becomes 22 and 24 becomes 18.
  auto format = engine::makeTextFormat(Assets::getInstance().HelveticaRoman,
                                       static_cast<int>((onTablet_ ? 30 : 24) * scale_), 0x58585A);
  format->underline = true;
  setDefaultLabelFormat(std::move(format));
}

void TextLinkButton::trigger() {
  kit::Button::trigger();
  callBack(id, onClicked, onClickedNoArgument);
}

}  // namespace vlback
