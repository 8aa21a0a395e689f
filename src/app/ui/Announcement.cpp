/*
 * Lays out a popup whose middle part scrolls and reports to the model how the user dismissed it.
 * The constructor builds the parts and records that the item was shown, and draw() measures them
 * and shortens the scrolled part when the screen is too low. The action button opens the page but
 * leaves the popup up, so the model hears about the item only through onClose(). Tips and
 * announcements share this path and differ in the model calls and the event category.
 */
#include "app/ui/Announcement.h"

#include <algorithm>

#include "app/Assets.h"
#include "app/Main.h"
#include "app/Model.h"
#include "app/ui/VLButton.h"
#include "app/utils/AnalyticsTracker.h"
#include "kit/Check.h"
#include "kit/Kit.h"
#include "kit/Label.h"
#include "kit/PopUpManager.h"
#include "kit/ScrollContainer.h"
#include "platform/Address.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/UrlOpener.h"

namespace vlback {

namespace {

const char* category(bool isTip) {
  return isTip ? "tip" : "announcement";
}

}  // namespace

Announcement::Announcement(std::string title_, std::string body_, bool isTip_, std::string actionLabel_,
                           std::optional<std::string> actionURL_)
    : PopUpPanel([this] { onClose(); }),
      title(std::move(title_)),
      body(std::move(body_)),
      isTip(isTip_),
      actionLabel(std::move(actionLabel_)),
      actionURL(std::move(actionURL_)) {
  auto scroller = std::make_unique<kit::ScrollContainer>();
  // No layout is set because draw() positions the items itself.
  scroller->setLayout(nullptr);
  scroller->horizontalScrollPolicy = kit::ScrollPolicy::Off;
  scroller_ = &addChild(std::move(scroller));
  titleText_ = &scroller_->addItem(std::make_unique<kit::Label>(title));
  titleText_->setWordWrap(true);
  titleText_->setTextFormat(engine::makeTextFormat(Assets::getInstance().HelveticaLight, 40, 0x472F91, -8));
  bodyText_ = &scroller_->addItem(std::make_unique<kit::Label>(body));
  bodyText_->setWordWrap(true);
  bodyText_->setTextFormat(engine::makeTextFormat(Assets::getInstance().HelveticaRoman, 24, 0x58585A));
  // An announcement without somewhere to go, or without a label to say so, gets no button.
  if (!isTip && actionURL && !actionURL->empty() && !actionLabel.empty()) {
    auto button = std::make_unique<VLButton>(actionLabel, std::function<void()>([this] { onAction(); }), "",
                                             Assets::GREEN_BUTTON);
    action_ = &scroller_->addItem(std::move(button));
  }
  auto box = std::make_unique<kit::Check>(DONT_SHOW_AGAIN);
  box->addStyleName(Assets::VL_CHECK);
  check_ = &addChild(std::move(box));
  AnalyticsTracker::getInstance().trackEvent(category(isTip), title);
}

// A root 640 wide gives 576; from 800 upwards the cap of 720 applies.
float Announcement::contentWidth() {
  const int wid = Main::inst ? Main::inst->wid : 640;
  return static_cast<float>(std::min(MAX_WIDTH, static_cast<int>(0.9 * wid)));
}

bool Announcement::isWebAddress(const std::string& url) {
  return platform::Address::isWebAddress(url);
}

void Announcement::draw() {
  constexpr float TITLE_TOP = 97;
  const float width = contentWidth();
  const float inner = width - 2.f * MARGIN;
  // Title, body and action in the scrolled part's own coordinates.
  titleText_->setWidth(inner);
  titleText_->validate();
  titleText_->setPosition(MARGIN, 0);
  bodyText_->setWidth(inner);
  bodyText_->validate();
  bodyText_->setPosition(MARGIN, titleText_->height() + 24);
  float scrolled = bodyText_->y() + bodyText_->height();
  if (action_) {
    action_->setWidth(inner);
    action_->validate();
    action_->setPosition(MARGIN, scrolled + 30);
    scrolled = action_->y() + action_->height();
  }
  // The box is measured before the scroller is sized, because its height is part of what must stay
  // free below.
  check_->validate();
  const float below = 30 + check_->height() + MARGIN;  // under the scrolled part
  const int screen = Main::inst ? Main::inst->hei : 960;
  // On a 960 high screen with a box 40 high, below is 110 and room is 920 - 97 - 110 = 713.
  // Content 900 high is then cut to 713, the box lands at 840 and the panel is 920 high, which
  // leaves SCREEN_MARGIN twice. On a very low screen room stops at 0 instead of going negative.
  const float room = std::max(0.f, static_cast<float>(screen - 2 * SCREEN_MARGIN) - TITLE_TOP - below);
  scroller_->setPosition(0, TITLE_TOP);
  scroller_->setSize(width, std::min(scrolled, room));
  scroller_->validate();
  check_->setPosition(MARGIN, scroller_->y() + scroller_->height() + 30);
  const float height = check_->y() + check_->height() + MARGIN;
  fitPanel(width, height, 15, 15);
}

void Announcement::onAction() {
  if (!actionURL) return;
  const std::string& url = *actionURL;
  // The address is checked again at the press, so nothing but an absolute http or https address
  // reaches the opener. A rejected one is logged through forLog() and records no visit.
  if (!isWebAddress(url)) {
    platform::logWarning("announcement: not opening ", platform::Address::forLog(url),
                         ": not an absolute http or https address");
    return;
  }
  if (platform::UrlOpener* opener = platform::Services::current().urls) {
    if (const platform::Status opened = opener->open(url); !opened) {
      platform::logWarning("announcement: could not open ", platform::Address::forLog(url), ": ",
                           opened.error());
    }
  }
  AnalyticsTracker::getInstance().trackEvent("announcement", "visit " + url);
}

void Announcement::onClose() {
  Model& model = Model::getInstance();
  AnalyticsTracker& tracker = AnalyticsTracker::getInstance();
  // Exactly one of four model calls is made: turning the kind off takes the place of marking the
  // item seen. The box must be read before the popup is removed, since it goes with it.
  if (check_->isSelected()) {
    if (isTip) {
      model.turnOffTipOfTheDay();
    } else {
      model.turnOffAnnouncement();
    }
    tracker.trackEvent(category(isTip), "turnOff");
  } else if (isTip) {
    model.updateSeenTip();
  } else {
    model.updateSeenAnnouncement();
  }
  // Taken off the stage and discarded: nothing of this popup may run after this line.
  if (kit::Kit* k = kit()) k->popUps().removePopUp(*this);
}

}  // namespace vlback
