/*
 * Runs the launch screen in two stages. initialize() draws the background, then either opens the
 * disclaimer popup or, if it was accepted before, goes straight to buildUI(). Accepting stores
 * that fact, closes the popup and builds the same controls. buildUI() works upwards from the
 * bottom of the screen: the panel's place fixes the skip link's, which fixes the main button's.
 * The buttons all leave through show(), which records an event and then changes screen.
 */
#include "app/screens/Start.h"

#include <cmath>

#include "app/Assets.h"
#include "app/Main.h"
#include "app/Model.h"
#include "app/ui/Disclaimer.h"
#include "app/ui/TextLinkButton.h"
#include "app/ui/VLButton.h"
#include "app/utils/AnalyticsTracker.h"
#include "app/utils/LocalStorage.h"
#include "app/utils/Relative.h"
#include "engine/Image.h"
#include "engine/Scale9Image.h"
#include "engine/Stage.h"
#include "engine/Texture.h"
#include "kit/Kit.h"
#include "kit/Label.h"
#include "kit/PopUpManager.h"
#include "kit/ScreenNavigator.h"

namespace vlback {

namespace {

// Drops the fraction to land on whole pixels: 358.75 becomes 358.
float whole(double v) {
  return static_cast<float>(static_cast<int>(v));
}

std::unique_ptr<kit::Label> centredText(const std::string& text, const std::string& family, int size,
                                        std::uint32_t colour) {
  auto label = std::make_unique<kit::Label>(text);
  auto format = engine::makeTextFormat(family, size, colour);
  format->align = engine::TextAlign::Center;
  label->setTextFormat(std::move(format));
  label->setTouchable(false);
  return label;
}

}  // namespace

Start::Start() = default;

Start::~Start() {
  closeDisclaimer();
}

void Start::closeDisclaimer() {
  // Taken from the handle before that is emptied, so disclaimerOpen() is already false while the
  // popup is being removed. With no popup open this does nothing, which lets the destructor call
  // it in every case.
  engine::DisplayObject* open = disclaimer.get();
  disclaimer = {};
  if (!open) return;
  // The kit is found through the popup's own stage, so this does not depend on the screen still
  // being on one.
  if (kit::Kit* k = kit::Kit::of(open->stage())) k->popUps().removePopUp(*open);
}

void Start::initialize() {
  if (engine::Stage* s = stage()) s->setColor(engine::Color::fromRgb(STAGE_COLOR));
  createBackground();
  if (!LocalStorage::getInstance().disclaimerSeen) {
    showDisclaimer();
  } else {
    buildUI();
  }
  // Recorded once per launch of the screen, whether or not the disclaimer is showing.
  tracker->trackPageView(std::string(Main::START));
}

void Start::createBackground() {
  const engine::Texture* texture = Assets::getTextureByID("bg_country");
  // Without the texture the stage colour alone is the background.
  if (!texture) return;
  auto image = std::make_unique<engine::Image>(texture);
  if (isOnTablet) {
    // A third wider than the screen and moved left by 15% of it, the image spans from -0.15 to
    // about 1.18 screen widths and so covers both sides.
    image->setScale(static_cast<float>(wid * 1.333 / texture->width()));
    image->setPosition(static_cast<float>(-0.15 * wid), static_cast<float>(-0.2 * hei));
  } else {
    image->setScale(static_cast<float>(scale));
    if (image->width() < wid) {
      image->setScale(static_cast<float>(wid) / texture->width());
    } else {
      // Centres a wider image by letting both sides overhang: 800 on a screen of 640 gives x -80.
      image->setX(std::round((wid - image->width()) / 2));
    }
  }
  image->setTouchable(false);
  background = &addChild(std::move(image));
}

void Start::showDisclaimer() {
  kit::Kit* k = kit();
  if (!k) return;
  auto popup = std::make_unique<Disclaimer>([this] { onDisclaimerDismissed(); });
  // The handle is taken while popup still owns the object; the next line gives it away.
  disclaimer = popup->handle();
  k->popUps().addPopUp(std::move(popup), false, true);
}

void Start::onDisclaimerDismissed() {
  // Stored first: a launch ended from here on never shows the disclaimer again.
  LocalStorage::getInstance().setDisclaimerSeen();
  closeDisclaimer();
  buildUI();
}

void Start::show(const char* action, std::string_view target) {
  // The event goes first because changing screen can end this one. Without a navigator only the
  // event is recorded.
  tracker->trackEvent("start", action);
  if (kit::ScreenNavigator* navigator = owner()) navigator->showScreen(std::string(target));
}

void Start::buildUI() {
  // A second call must not add a second set of controls.
  if (controls) return;
  const auto s = static_cast<float>(scale);
  auto layer = std::make_unique<engine::DisplayObjectContainer>();
  layer->setName("startControls");
  // Stays valid after the layer is moved into the screen, since only its ownership changes.
  auto& box = *layer;
  controls = &addChild(std::move(layer));

  // The maker's logo.
  if (isOnTablet) {
    auto logo = Assets::getImageByID("vl_logo_start", 1);
    // The logo takes 35% of the width: with wid 1536 that is 537, so a texture 1074 wide is scaled
    // by 0.5.
    if (logo->texture()) logo->setScale(whole(wid * 0.35) / logo->texture()->width());
    logo->setPosition(static_cast<float>(leftEdge), static_cast<float>(relativeY(45)));
    logo->setTouchable(false);
    box.addChild(std::move(logo));
  } else {
    auto logo = Assets::getImageByID("vl_logo_start");
    logo->setPosition(static_cast<float>(leftEdge), static_cast<float>(relativeY(20)));
    logo->setTouchable(false);
    box.addChild(std::move(logo));
  }

  auto& strap = box.addChild(centredText(STRAPLINE, Assets::getInstance().HelveticaLight,
                                         static_cast<int>((isOnTablet ? 80 : 40) * scale), 0x472F91));
  // Text has no dependable size until it is validated, and the centring below needs its width.
  strap.validate();
  strap.setPosition(std::round((wid - strap.width()) / 2),
                    isOnTablet ? whole(0.22 * hei) : static_cast<float>(relativeY(160)));

  // The information panel.
  const float panelWid = whole((isOnTablet ? 0.4 : 0.95) * wid);
  const float panelHei = 490 * s;
  auto panelBox = std::make_unique<engine::DisplayObjectContainer>();
  panelBox->setName("infoPanel");
  auto& panel = *panelBox;
  box.addChild(std::move(panelBox));
  // The panel is placed from the bottom up: hei 1136 at scale 1 on a phone gives 1136 - 30 - 490 =
  // 616.
  panel.setPosition(std::round((wid - panelWid) / 2),
                    std::round(hei - (isOnTablet ? 60 : 30) * s - panelHei));
  auto& panelBg = panel.addChild(Assets::getScale9ImageByID("white_round_bg", {12, 12, 6, 3}));
  panelBg.setSize(panelWid, panelHei);
  auto charity = Assets::getImageByID("kestwell_logo");
  charity->setPosition(std::round((panelWid - charity->width()) / 2), whole(26 * s));
  charity->setTouchable(false);
  panel.addChild(std::move(charity));
  auto& brought = panel.addChild(
      centredText(BROUGHT_BY, Assets::getInstance().HelveticaLight, static_cast<int>(26 * scale), 0x0074A5));
  brought.validate();
  brought.setPosition(std::round((panelWid - brought.width()) / 2), whole(150 * s));
  auto& purpose = panel.addChild(
      centredText(PURPOSE, Assets::getInstance().HelveticaRoman, static_cast<int>(24 * scale), 0x58585A));
  purpose.validate();
  // Hangs from the text above, so brought must be measured and placed first.
  purpose.setPosition(std::round((panelWid - purpose.width()) / 2),
                      brought.y() + brought.height() + whole(30 * s));
  auto& info = panel.addChild(std::make_unique<VLButton>(
      INFO_LABEL, std::function<void()>([this] { show("glossary_btn_pressed", Main::INFORMATION); }),
      "Ico_infoGlossary", Assets::GREEN_BUTTON));
  info.setWidth(whole(0.9 * panelWid));
  info.validate();
  info.setPosition(std::round((panelWid - info.width()) / 2), std::round(panelHei - 14 * s - info.height()));
  auto& prize = panel.addChild(std::make_unique<kit::Label>(PRIZE));
  prize.setTextFormat(Assets::getInstance().helvLight16Dark);
  prize.setTouchable(false);
  prize.validate();
  prize.setPosition(panelWid - prize.width(), info.y() + info.height() + whole(18 * s));

  auto& skip = box.addChild(std::make_unique<TextLinkButton>(
      SKIP_LABEL, [this](const std::string&) { show("skip_btn_pressed", Main::HOME); }, "", isOnTablet));
  skip.validate();
  // Rests directly on the panel on phones; on tablets the gap is 20 pixels, not scaled.
  skip.setPosition(std::round((wid - skip.width()) / 2),
                   panel.y() - skip.height() - (isOnTablet ? 20.f : 0.f));

  auto& go = box.addChild(std::make_unique<VLButton>(
      MAIN_LABEL, std::function<void()>([this] { show("painLocator_btn_pressed", Main::PAIN_LOCATOR); }),
      "Ico_StartBtn", Assets::VIOLET_BUTTON));
  go.setLabelHeight(75 * s);
  go.setLabelWordWrap(true);
  if (isOnTablet) {
    go.setSize(whole(0.33 * wid), whole(0.1 * hei));
  } else {
    go.setSize(static_cast<float>(contentWid), whole(116 * scale));
  }
  go.validate();
  // The button's bottom edge reaches a little below the link's top: on a phone at scale 1, a link
  // at 500 and a height of 116 give y 396 and a bottom of 512.
  go.setPosition(std::round((wid - go.width()) / 2), skip.y() + (isOnTablet ? 20 : 12) * s - go.height());
}

}  // namespace vlback
