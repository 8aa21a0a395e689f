/*
 * Shows the practitioner selected in the model as one scrolling column, built downwards with a
 * running y: addText and addContact place an item and return where the next may start. The footer
 * with the directions button belongs to the screen itself, not to the scrolling container, and
 * layoutUI ends the scroller where the footer begins. The contact actions turn a record field into
 * an address through PractitionerLinks and stop with a warning if that yields none; otherwise
 * openOutside passes it to the platform and an event is tracked. Directions use the address that
 * initContent stored.
 */
#include "app/screens/PractitionerDetail.h"

#include <cmath>

#include "app/Assets.h"
#include "app/Main.h"
#include "app/Model.h"
#include "app/Settings.h"
#include "app/utils/GeoLoc.h"
#include "app/utils/PractitionerLinks.h"
#include "app/utils/PractitionerText.h"
#include "engine/Image.h"
#include "engine/Texture.h"
#include "engine/TiledImage.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/ScrollContainer.h"
#include "platform/Address.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/UrlOpener.h"

namespace vlback {

namespace {

kit::AnchorData at(float x, float y) {
  kit::AnchorData anchor;
  anchor.left = x;
  anchor.top = y;
  return anchor;
}

// In unscaled units: multiply by scale before using it as a screen distance.
constexpr double FOOTER_HEIGHT = 110;

}  // namespace

PractitionerDetail::PractitionerDetail() : VLScreen("Find a practitioner", "Back") {
  theme = "yellow";
}

void PractitionerDetail::createBG() {
  createInverseTopClouds();
  if (cloudsBG) cloudsBG->setY(static_cast<float>(std::round(-190 * scale)));
}

// The opener is missing when no services are installed or when they carry none; both cases are
// logged and otherwise ignored. Callers get no result, so they track their event whether or not
// the address opened.
void PractitionerDetail::openOutside(const std::string& url) {
  platform::UrlOpener* urls = platform::Services::installed() ? platform::Services::current().urls : nullptr;
  if (!urls) {
    platform::logError("PractitionerDetail: no way to open an address");
    return;
  }
  if (const platform::Status opened = urls->open(url); !opened)
    platform::logError("PractitionerDetail: ", platform::Address::forLog(url),
                       " could not be opened: ", opened.error());
}

void PractitionerDetail::initContent() {
  GeoLoc& geo = GeoLoc::getInstance();
  // GeoLoc is shared between screens, so handlers set earlier would still be called while this one
  // is open.
  geo.onLatLonReceived = nullptr;
  geo.onLocationDisabled = nullptr;
  // Must be set before buildFooter, which places the strip and the button from it; layoutUI reads
  // it too.
  footerTop_ = hei - static_cast<int>(std::round(FOOTER_HEIGHT * scale));
  buildFooter();
  // Without a selection the screen has only its footer, and directions_ stays empty, which turns
  // getDirections into a no-op.
  const Model::PractitionerPtr p = model->selectedPractitioner;
  if (!p) return;

  // Both parts of the directions are fixed now, from what is known when the screen opens.
  destination_ = PractitionerLinks::directionsDestination(*p);
  directions_ = PractitionerLinks::directionsAddress(
      settings::DIRECTIONS_URL, PractitionerLinks::directionsOrigin(geo.latLon, model->selectedPostcode),
      destination_);

  const Assets& assets = Assets::getInstance();
  const float x = static_cast<float>(leftEdge);
  const float width = static_cast<float>(contentWid);
  const float gap = static_cast<float>(std::round(20 * scale));
  float y = static_cast<float>(std::round(30 * scale));

  if (const std::string name = PractitionerText::nameLine(*p); !name.empty()) {
    engine::TextFormatPtr format = assets.helvRom36Blue;
    if (isOnTablet && format) {
      // The format in Assets is shared, so the larger tablet size goes on a copy; changing the
      // original would resize other text that uses it.
      format = std::make_shared<engine::TextFormat>(*format);
      format->size = static_cast<int>(42 * scale);
    }
    y = addText(name, format, x, y, width) + gap;
  }
  if (!p->description.empty()) y = addText(p->description, assets.helvRom26Dark, x, y, width) + gap;
  if (!p->specialities.empty()) {
    y = addText("Specialities", assets.helvRom30Dark, x, y, width) + gap / 2;
    for (const std::string& name : p->specialities) {
      auto bullet = Assets::getImageByID("bullet");
      bullet->setTouchable(false);
      const float bulletWidth = bullet->width();
      const float bulletHeight = bullet->height();
      // The text starts right of the bullet and its width shrinks by the same amount, so the right
      // edge stays put. With x 20, width 600, bullet 10 and gap 20, it starts at 40 and is 580
      // wide, still ending at 620.
      const float textX = x + bulletWidth + gap / 2;
      // The text goes in before the bullet because its wrapped height decides where the bullet is
      // centred. With y 100, bottom 160 and a bullet 20 high, the bullet lands at 100 + (60 - 20)
      // / 2 = 120.
      const float bottom = addText(name, assets.helvRom26Dark, textX, y, width - (textX - x));
      container->addItem(std::move(bullet), at(x, std::round(y + (bottom - y - bulletHeight) / 2)));
      y = bottom + gap / 4;
    }
    y += gap;
  }
  y = addText("Contact details", assets.helvRom30Dark, x, y, width) + gap / 2;

  auto icon = Assets::getImageByID("ico_pr_adress");
  icon->setTouchable(false);
  const float iconWidth = icon->width();
  container->addItem(std::move(icon), at(x, y));
  const float textX = x + iconWidth + static_cast<float>(std::round(12 * scale));
  // A short address must not let the next row run into the icon, so y moves past whichever reaches
  // lower. The icon's width is used as its height here.
  y = std::max(y + iconWidth, addText(PractitionerText::addressLines(*p), assets.helvRom26Dark, textX, y,
                                      width - (textX - x))) +
      gap;

  y = addContact(p->telephone, true, "ico_pr_phone", "ico_pr_phone_d", &PractitionerDetail::callPhone, y);
  // The fax row has no action and no pressed icon, so addContact makes it untouchable.
  y = addContact(p->fax, false, "ico_pr_fax", nullptr, nullptr, y);
  y = addContact(p->mobile, true, "ico_pr_mobile", "ico_pr_mobile_d", &PractitionerDetail::callPhone, y);
  y = addContact(p->email, true, "ico_pr_email", "ico_pr_email_d", &PractitionerDetail::email, y);
  y = addContact(p->website, true, "ico_pr_website", "ico_pr_website_d", &PractitionerDetail::openWebLink, y);
  // Room below the last row, so that it scrolls clear of the edge.
  auto spacer = std::make_unique<engine::DisplayObjectContainer>();
  container->addItem(std::move(spacer), at(x, y + gap));
}

// Returns the bottom edge of the text without any gap; callers add their own.
float PractitionerDetail::addText(const std::string& text, const engine::TextFormatPtr& format, float x,
                                  float y, float width) {
  auto label = std::make_unique<kit::Label>(text);
  label->setTextFormat(format);
  label->setWordWrap(true);
  label->setWidth(width);
  label->setTouchable(false);
  auto& added = container->addItem(std::move(label), at(x, y));
  // The height depends on how the text wraps at the given width, so the layout is forced before it
  // is read.
  added.validate();
  return y + added.height();
}

// Adds one contact row and returns the y below it, gap included. An empty field returns y
// unchanged, so missing details leave no hole in the column.
float PractitionerDetail::addContact(const std::string& field, bool link, const char* icon,
                                     const char* downIcon,
                                     void (PractitionerDetail::*action)(const std::string&), float y) {
  if (field.empty()) return y;
  auto button = std::make_unique<kit::Button>(PractitionerText::contactLabel(field, link));
  button->addStyleName(Assets::PRAC_BUTTON);
  // A long address or number wraps inside the column.
  button->setMaxWidth(static_cast<float>(contentWid));
  button->setDefaultIcon(Assets::getImageByID(icon));
  if (downIcon) button->setDownIcon(Assets::getImageByID(downIcon));
  if (action) {
    // The lambda keeps its own copy of the field, since the button outlives this call, and passes
    // on that raw value rather than the label text.
    button->onTriggered = [this, action, field] { (this->*action)(field); };
  } else {
    button->setTouchable(false);
  }
  auto& added = container->addItem(std::move(button), at(static_cast<float>(leftEdge), y));
  added.validate();
  return y + added.height() + static_cast<float>(std::round(10 * scale));
}

void PractitionerDetail::buildFooter() {
  if (const engine::Texture* strip = Assets::getTextureByID("practFooter")) {
    // Added before the button so that the strip lies beneath it. If the texture is missing, the
    // button still appears.
    auto bar = std::make_unique<engine::TiledImage>(
        strip, static_cast<float>(wid), static_cast<float>(hei - footerTop_), static_cast<float>(scale));
    bar->setPosition(static_cast<float>(menuWidth), static_cast<float>(footerTop_));
    bar->setTouchable(false);
    addChild(std::move(bar));
  }
  auto button = std::make_unique<kit::Button>(GET_DIRECTIONS);
  button->addStyleName(Assets::BUTTON_HEADER);
  button->setPaddingLeft(static_cast<float>(btnPadding));
  button->setPaddingRight(static_cast<float>(btnPadding));
  button->onTriggered = [this] { getDirections(); };
  auto& added = addChild(std::move(button));
  // The button's width follows from its text and padding, and right alignment needs it. With
  // menuWidth 0, wid 640, scale 1 and a button 200 wide, x is 640 - 20 - 200 = 420.
  added.validate();
  added.setPosition(std::round(menuWidth + wid - 20 * scale - added.width()),
                    static_cast<float>(footerTop_ + std::round(16 * scale)));
  directions_btn = &added;
}

// The base layout runs first and the height is then overridden. With the footer at 850 and a
// header of 100 the scroller gets 750; the lower bound of 0 prevents a negative height on very
// short screens.
void PractitionerDetail::layoutUI() {
  VLScreen::layoutUI();
  // The details scroll above the fixed footer.
  if (scroler) scroler->setHeight(static_cast<float>(std::max(0, footerTop_ - headHeight)));
}

void PractitionerDetail::callPhone(const std::string& number) {
  const auto address = PractitionerLinks::dialAddress(number);
  if (!address) {
    // Only the field's length is logged, so the number itself stays out of the log.
    platform::logWarning("PractitionerDetail: a telephone field of ", number.size(),
                         " bytes is not a number and is not dialled");
    return;
  }
  openOutside(*address);
  // Tracks the address without its first four characters. substr throws if the address is shorter
  // than that, so dialAddress must keep returning a prefix of this length.
  trackEvent("dial", address->substr(4));
}

void PractitionerDetail::email(const std::string& field) {
  const auto address = PractitionerLinks::mailAddress(field);
  if (!address) {
    platform::logWarning("PractitionerDetail: an e-mail field of ", field.size(),
                         " bytes is not one plain address and is not opened");
    return;
  }
  openOutside(*address);
  trackEvent("email", field);
}

void PractitionerDetail::openWebLink(const std::string& website) {
  const auto address = PractitionerLinks::webAddress(website);
  if (!address) {
    platform::logWarning("PractitionerDetail: a website field of ", website.size(),
                         " bytes is not an absolute http or https address and is not opened");
    return;
  }
  openOutside(*address);
  trackEvent("openWebLink", *address);
}

void PractitionerDetail::getDirections() {
  if (directions_.empty()) return;
  openOutside(directions_);
  trackEvent("getDirectionsTo", destination_);
}

}  // namespace vlback
