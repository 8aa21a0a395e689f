/*
 * Builds the home menu in steps. initialize places the pictures and the share row at once and
 * starts a timer; defferedStart then adds the menu buttons and starts a second timer, after which
 * decide chooses between an announcement and a tip. The buttons and the share row take their
 * positions from the same menuTop and menuStep, so a change to either moves both. The two popup
 * functions are static and read the model singleton, because an announcement can arrive when this
 * screen no longer exists.
 */
#include "app/screens/Home.h"

#include <algorithm>
#include <cmath>

#include "app/Assets.h"
#include "app/Main.h"
#include "app/Model.h"
#include "app/ui/Announcement.h"
#include "app/ui/MenuSection.h"
#include "app/ui/VLButton.h"
#include "app/utils/AnalyticsTracker.h"
#include "app/utils/Relative.h"
#include "engine/Image.h"
#include "engine/Stage.h"
#include "engine/Texture.h"
#include "kit/Button.h"
#include "kit/Kit.h"
#include "kit/Label.h"
#include "kit/PopUpManager.h"
#include "kit/ScreenNavigator.h"
#include "platform/Services.h"
#include "platform/TimerQueue.h"

namespace vlback {

namespace {

// The popup goes to the stage's popup manager and not to the screen. Without a Main instance or a
// kit for its stage, it is destroyed on return and nothing is shown.
void addModal(std::unique_ptr<engine::DisplayObject> popup) {
  if (!Main::inst) return;
  if (kit::Kit* k = kit::Kit::of(Main::inst->stage())) k->popUps().addPopUp(std::move(popup), true, true);
}

}  // namespace

Home::Home() {
  // The fraction is dropped: on a phone 960 high, 0.36 gives 345.6 and the line lies at 345.
  topLine = static_cast<int>(topLineShare() * hei);
}

void Home::initialize() {
  if (engine::Stage* s = stage()) s->setColor(engine::Color::fromRgb(0xFFFFFF));
  buildUpperPart();
  buildShareRow();
  // Practitioner::backLabelFor compares the practitioner link with Main::HOME to label its back
  // button "Home".
  model->communityBack2Link = std::string(Main::HOME);
  model->practitionerBack2Link = std::string(Main::HOME);
  // Both timers belong to the screen: a home menu left early shows nothing.
  deferred_ = platform::Services::current().timers->once(DEFERRED_START_MS, [this] { defferedStart(); });
}

void Home::buildUpperPart() {
  const auto s = static_cast<float>(scale);
  if (const engine::Texture* clouds = Assets::getInstance().cloudsBGTEX) {
    auto band = std::make_unique<engine::Image>(clouds);
    band->setScale(s);
    // A picture narrower than the stage is enlarged to fill it; a wider one is centred and
    // overhangs both sides. On a stage 640 wide, a band of 400 at scale 1 is scaled to 1.6, while
    // one of 800 gets x = -80.
    if (band->width() < wid) {
      band->setScale(static_cast<float>(wid) / clouds->width());
    } else {
      band->setX(std::round((wid - band->width()) / 2));
    }
    band->setTouchable(false);
    addChild(std::move(band));
  }
  auto logo = Assets::getImageByID("vl_logo_start");
  logo->setPosition(static_cast<float>(leftEdge), static_cast<float>(relativeY(20)));
  logo->setTouchable(false);
  // Measured before the move below empties the pointer.
  const float logoBottom = logo->y() + logo->height();
  addChild(std::move(logo));

  auto strap = std::make_unique<kit::Label>("Your healthier\nback starts here!");
  strap->setTextFormat(isOnTablet ? engine::makeTextFormat(Assets::getInstance().HelveticaLight,
                                                           static_cast<int>(70 * scale), 0x472F91,
                                                           static_cast<int>(-10 * scale))
                                  : Assets::getInstance().helvLight40Blue);
  strap->setTouchable(false);
  strap->setPosition(static_cast<float>(leftEdge), logoBottom + std::round(20 * s));
  auto& strapline = addChild(std::move(strap));
  // The charity logo stands under this label, so the label's height must be settled first.
  strapline.validate();

  auto charity = Assets::getImageByID("KW_logo_home");
  charity->setPosition(static_cast<float>(leftEdge), strapline.y() + strapline.height() + std::round(20 * s));
  charity->setTouchable(false);
  addChild(std::move(charity));

  // One pixel high across the whole width, whatever the picture's own size.
  auto line = Assets::getImageByID("greyLine", 1);
  // The factor stretches the texture to the stage: one 4 wide on a stage of 640 is scaled by 160.
  // Without a texture there is no width to divide by.
  if (line->texture()) line->setScaleX(static_cast<float>(wid) / line->texture()->width());
  line->setScaleY(1);
  line->setY(static_cast<float>(topLine));
  line->setTouchable(false);
  addChild(std::move(line));

  auto man = Assets::getImageByID("man", isOnTablet ? 2.5 * scale : scale);
  // The figure stands on the grey line: its bottom edge is at topLine and its right edge is
  // leftEdge in from the side of the stage.
  man->setPosition(std::round(wid - leftEdge - man->width()), topLine - man->height());
  man->setTouchable(false);
  addChild(std::move(man));
}

void Home::buildShareRow() {
  const auto s = static_cast<float>(scale);
  auto text = std::make_unique<kit::Label>("Share this app\nwith your friends...");
  text->setTextFormat(Assets::getInstance().helvLight26Blue);
  text->setTouchable(false);
  auto& share = addChild(std::move(text));
  share.validate();
  auto makeButton = [this](const char* style, const char* name,
                           std::function<void()> action) -> kit::Button& {
    auto button = std::make_unique<kit::Button>();
    button->addStyleName(style);
    button->setAccessibleName(name);
    button->onTriggered = std::move(action);
    auto& added = addChild(std::move(button));
    // Validated here because the row is centred from the buttons' measured widths.
    added.validate();
    return added;
  };
  auto& fb = makeButton(Assets::BUTTON_FB, "Share on Facebook", [this] {
    if (root) root->openFacebookShare();
  });
  auto& twitter = makeButton(Assets::BUTTON_TWITTER, "Share on Twitter", [this] {
    if (root) root->openTwitterShare();
  });
  const float gap = std::round(20 * s);
  // The second gap is half the first. At scale 1, a text of 200 and two buttons of 60 make 200 +
  // 20 + 60 + 10 + 60 = 350, so on a stage 640 wide the row starts at 145.
  const float total = share.width() + gap + fb.width() + gap / 2 + twitter.width();
  float centreY = static_cast<float>(0.92 * hei);
  // On a short phone screen (640 × 960) the column of menu buttons reaches the row's
  // place: the row then moves down to stand below the last button.
  if (!isOnTablet) {
    // The tallest of the three items decides how far the row reaches above its centre line.
    const float half = std::max({share.height(), fb.height(), twitter.height()}) / 2;
    // The first button stands at menuTop itself, so the last of six is five steps lower; its
    // height then gives the bottom edge. The max below can move the row down but not up.
    const float lastBottom =
        menuTop() + (std::size(MENU_SECTIONS) - 1) * menuStep() + Assets::getInstance().BUTTON_HEIGHT;
    centreY = std::max(centreY, std::ceil(lastBottom + 6 * s + half));
  }
  float x = std::round((wid - total) / 2);
  share.setPosition(x, std::round(centreY - share.height() / 2));
  x += share.width() + gap;
  fb.setPosition(x, std::round(centreY - fb.height() / 2));
  x += fb.width() + gap / 2;
  twitter.setPosition(x, std::round(centreY - twitter.height() / 2));
}

float Home::menuStep() const {
  return static_cast<float>(Assets::getInstance().BUTTON_HEIGHT + relativeY(2));
}

float Home::menuTop() const {
  // Tablets hang the menu from the grey line, so topLine moves it; phones use a fixed relative
  // offset that does not depend on topLine.
  return isOnTablet ? topLine + std::round(40 * static_cast<float>(scale))
                    : static_cast<float>(relativeY(360));
}

void Home::defferedStart() {
  const auto s = static_cast<float>(scale);
  const float step = menuStep();
  const float middle = static_cast<float>(wid) / 2;
  // Tablets show two columns and phones one, hence the different shares. A tablet 768 wide gives
  // 276.48, cut to 276.
  const float width = static_cast<float>(static_cast<int>((isOnTablet ? 0.36 : 0.9) * wid));
  const float firstRow = menuTop();
  int index = 0;
  for (const MenuSection& entry : MENU_SECTIONS) {
    auto button = std::make_unique<VLButton>(
        entry.label,
        [this](const std::string& id) {
          if (kit::ScreenNavigator* navigator = owner())
            navigator->showScreen(root ? root->menuTarget(id) : id);
        },
        entry.icon, std::string(entry.target), entry.style);
    auto& added = addChild(std::move(button));
    added.setWidth(width);
    float x = static_cast<float>(leftEdge);
    int row = index;
    if (isOnTablet) {
      // Tablets fill the left column with indexes 0 to 2, then the right with 3 to 5: index 4 goes
      // right, in row 1. Each column stands 40 scaled pixels from the middle.
      const bool right = index >= 3;
      row = index % 3;
      x = right ? std::round(middle + 40 * s) : std::round(middle - 40 * s - width);
    }
    added.setPosition(x, firstRow + row * step);
    ++index;
  }
  // Counted only once the buttons are up, so a visit that ends before the first timer fires sends
  // no page view.
  tracker->trackPageView(std::string(Main::HOME));
  decision_ = platform::Services::current().timers->once(DECISION_MS, [this] { decide(); });
}

void Home::decide() {
  // A new announcement takes the tip's turn, so the two are not opened together here. When none is
  // waiting, the listener is installed and the tip may still be shown.
  bool announced = false;
  if (model->showAnnouncements) {
    if (model->newAnnouncement) {
      showAnnouncement();
      announced = true;
    } else {
      // Stays installed after this menu has gone: it reads only the model.
      model->onAnoucementAvailable = [] { showAnnouncement(); };
    }
  }
  if (model->showTips && !model->tipSeen && !announced) showTip();
}

void Home::showTip() {
  Model& m = Model::getInstance();
  const auto found = m.tipsDict_arr.find(m.lastSeenTipIDX);
  // An index with no tip stored under it shows no popup.
  if (found == m.tipsDict_arr.end()) return;
  addModal(std::make_unique<Announcement>(TIP_TITLE, found->second.copy, true));
}

void Home::showAnnouncement() {
  const Model& m = Model::getInstance();
  if (!m.announcement_vo) return;
  const AnnouncementVO& vo = *m.announcement_vo;
  // A missing title, text or action label becomes an empty string; the action address is passed on
  // as the model holds it.
  addModal(std::make_unique<Announcement>(vo.title.value_or(""), vo.text.value_or(""), false,
                                          vo.action_label.value_or(""), vo.action_url));
}

}  // namespace vlback
