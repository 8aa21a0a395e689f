/*
 * Lays out a fixed page: a heading and an invitation placed below the header, then two big buttons
 * side by side. Each button opens its community page outside the application and then records a
 * tracking event.
 */
#include "app/screens/Community.h"

#include <cmath>
#include <memory>

#include "app/Assets.h"
#include "app/ui/OutsideLink.h"
#include "kit/Button.h"
#include "kit/Label.h"

namespace vlback {

Community::Community() : VLScreen("Back care community", "Back") {
  theme = "azure";
  useContainers = false;
}

void Community::createBG() {
  createInverseTopClouds();
  // Moves the band up by 190 design pixels, which is 95 pixels at a scale of 0.5.
  if (cloudsBG) cloudsBG->setY(static_cast<float>(-190 * scale));
}

void Community::initContent() {
  const Assets& assets = Assets::getInstance();
  const auto s = static_cast<float>(scale);
  const auto x = static_cast<float>(menuWidth + leftEdge);
  auto text = [&](const char* words, const engine::TextFormatPtr& format, float y) {
    auto label = std::make_unique<kit::Label>(words);
    label->setTextFormat(format);
    label->setWordWrap(true);
    label->setWidth(static_cast<float>(contentWid));
    label->setTouchable(false);
    label->setPosition(x, y);
    addChild(std::move(label));
  };
  const float headingY = headHeight + 45 * s;
  text(HEADING, assets.helvLight40Azure, headingY);
  text(INVITATION, isOnTablet ? assets.helvRom30Dark : assets.helvRom24Dark, headingY + 100 * s);

  const int m = static_cast<int>(wid * 0.5);
  // Measured from the top of the screen, not from the text above: a longer invitation does not
  // push the buttons down, so check that it still fits when the wording changes.
  const auto buttonsY = static_cast<float>(static_cast<int>(430 * scale));
  auto facebook = std::make_unique<kit::Button>();
  facebook->addStyleName(Assets::BUTTON_FB_BIG);
  facebook->setAccessibleName("Community on Facebook");
  // The buttons are placed from the middle m: at scale 1 and a wid of 640, m is 320, so this one
  // starts 150 and the Twitter one 350 pixels right of menuWidth.
  facebook->setPosition(menuWidth + m - 170 * s, buttonsY);
  facebook->onTriggered = [this] {
    OutsideLink::open(communityFacebookLink);
    trackEvent("FB_btn_pressed");
  };
  addChild(std::move(facebook));
  auto twitter = std::make_unique<kit::Button>();
  twitter->addStyleName(Assets::BUTTON_TWITTER_BIG);
  twitter->setAccessibleName("Community on Twitter");
  twitter->setPosition(static_cast<float>(menuWidth + static_cast<int>(m + 30 * s)), buttonsY);
  twitter->onTriggered = [this] {
    OutsideLink::open(communityTwitterLink);
    trackEvent("twitter_btn_pressed");
  };
  addChild(std::move(twitter));
}

}  // namespace vlback
