/*
 * Stacks a title, a text and an accept button on a panel, and passes the acceptance on to a
 * callback given by the owner. Draw works downwards, validating each piece before the next is
 * placed under it, and the last bottom edge plus the margin gives the panel's height. The popup
 * does not remove itself: that is left to the callback.
 */
#include "app/ui/Disclaimer.h"

#include "app/Assets.h"
#include "app/ui/Announcement.h"
#include "app/ui/VLButton.h"
#include "app/utils/AnalyticsTracker.h"
#include "engine/Scale9Image.h"
#include "kit/Kit.h"
#include "kit/Label.h"
#include "kit/PopUpManager.h"

namespace vlback {

Disclaimer::Disclaimer(std::function<void()> onDismissed) : onDismissed_(std::move(onDismissed)) {
  background_ = &addChild(Assets::getScale9ImageByID("tipBG", {20, 20, 26, 16}));
  titleText_ = &addChild(std::make_unique<kit::Label>(TITLE));
  titleText_->setWordWrap(true);
  titleText_->setTextFormat(Assets::getInstance().helvLight40Green);
  bodyText_ = &addChild(std::make_unique<kit::Label>(BODY));
  bodyText_->setWordWrap(true);
  bodyText_->setTextFormat(engine::makeTextFormat(Assets::getInstance().HelveticaRoman, 24, 0x58585A));
  auto button = std::make_unique<VLButton>(ACCEPT, std::function<void()>([this] { onAccept(); }), "",
                                           Assets::GREEN_BUTTON);
  accept_ = &addChild(std::move(button));
  AnalyticsTracker::getInstance().trackEvent("disclaimer", "displayed");
}

void Disclaimer::draw() {
  // Sharing this function keeps the disclaimer as wide as the announcement popups.
  const float width = Announcement::contentWidth();
  const float inner = width - 2.f * MARGIN;
  titleText_->setWidth(inner);
  titleText_->validate();
  titleText_->setPosition(MARGIN, MARGIN);
  bodyText_->setWidth(inner);
  bodyText_->validate();
  bodyText_->setPosition(MARGIN, titleText_->y() + titleText_->height() + 24);
  accept_->setHorizontalAlign(kit::HorizontalAlign::Center);
  accept_->setPaddingLeft(MARGIN);
  accept_->setPaddingRight(MARGIN);
  accept_->setWidth(static_cast<float>(static_cast<int>(width / 2)));
  accept_->validate();
  // The width is read back after validation, so the button is centred by the size it really took.
  // In a popup 576 wide, a button 288 wide starts at (576 - 288) / 2 = 144.
  accept_->setPosition(static_cast<float>(static_cast<int>((width - accept_->width()) / 2)),
                       bodyText_->y() + bodyText_->height() + 30);
  const float height = accept_->y() + accept_->height() + MARGIN;
  const bool resized = setActualSize(width, height);
  background_->setSize(width, height);
  if (resized && parent()) {
    if (kit::Kit* k = kit()) k->popUps().centrePopUp(*this);
  }
}

void Disclaimer::onAccept() {
  // Recorded after the owner has run, which takes this popup away: nothing of it is used.
  std::function<void()> dismissed = onDismissed_;
  // Called through the copy because the member is destroyed with the popup if the owner removes it
  // during the call. With an empty callback the press is still recorded, but the popup stays.
  if (dismissed) dismissed();
  AnalyticsTracker::getInstance().trackEvent("disclaimer", "pressed");
}

}  // namespace vlback
