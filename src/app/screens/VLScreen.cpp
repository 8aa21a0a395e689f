/*
 * Builds the frame that content screens share and lets subclasses fill it through virtual hooks.
 * The constructor derives the layout measures from the root, initialize() adds background, header,
 * containers, content and side menu in that order, and draw() places header and containers again
 * after a size change. The display list owns the children; the raw pointers kept here are
 * shortcuts, null for parts that were not built. Back presses and side menu sections lead to
 * another screen, a next press runs the callback given at construction, and page views go to the
 * tracker.
 */
#include "app/screens/VLScreen.h"

#include <algorithm>
#include <cmath>

#include "app/AppLifetime.h"
#include "app/Assets.h"
#include "app/Main.h"
#include "app/Model.h"
#include "app/ui/AlertWindow.h"
#include "app/ui/LeftSideMenu.h"
#include "app/ui/VLSwitchButton.h"
#include "app/utils/AnalyticsTracker.h"
#include "engine/Image.h"
#include "engine/Stage.h"
#include "engine/Texture.h"
#include "engine/TiledImage.h"
#include "kit/AnchorLayout.h"
#include "kit/Button.h"
#include "kit/Header.h"
#include "kit/Kit.h"
#include "kit/PopUpManager.h"
#include "kit/ScreenNavigator.h"
#include "kit/ScrollContainer.h"
#include "platform/Services.h"
#include "platform/TimerQueue.h"

namespace vlback {

// Without a root the width and height stay 0 and the phone layout applies, so every measure
// derived from them is 0 as well.
VLScreen::VLScreen(std::string title_, std::string backBtnLabel_, std::string nextBtnLabel_,
                   std::function<void()> onNextAction_)
    : title(std::move(title_)),
      backBtnLabel(std::move(backBtnLabel_)),
      nextBtnLabel(std::move(nextBtnLabel_)),
      onNextAction(std::move(onNextAction_)) {
  main = Main::inst;
  tracker = &AnalyticsTracker::getInstance();
  model = &Model::getInstance();
  if (main) {
    wid = main->wid;
    hei = main->hei;
    isOnTablet = main->isOnTablet;
  }
  // From here on wid means the content area, not the stage. With a root 1536 wide, menuWidth is
  // 511 and wid 1025, which gives leftEdge 51, rightEdge 973 and contentWid 922. Those edges are
  // relative to the content area, so anything placed straight on the screen must add menuWidth.
  if (isOnTablet) {
    menuWidth = static_cast<int>(0.333 * wid);
    wid -= menuWidth;
  }
  leftEdge = static_cast<int>(wid * 0.05);
  rightEdge = static_cast<int>(wid * 0.95);
  contentWid = static_cast<int>(wid * 0.9);
  midPoint = static_cast<int>(wid * 0.5);
  scale = Main::SCALE;
  btnPadding = static_cast<int>(20 * scale);
}

VLScreen::~VLScreen() = default;

bool VLScreen::hasBackButton() const {
  return !backBtnLabel.empty() && !(backBtnLabel == "Home" && isOnTablet);
}

// The order matters: children added later are drawn over earlier ones, so the background goes
// first. The header must precede initContent() because it sets headHeight and nextAvailablyY, and
// the containers must exist before a subclass adds to them.
void VLScreen::initialize() {
  nav = owner();
  createBG();
  buildHeader();
  if (useContainers) {
    auto outer = std::make_unique<kit::ScrollContainer>();
    outer->setPaddingBottom(0);
    auto inner = std::make_unique<kit::ScrollContainer>();
    inner->setPaddingBottom(0);
    inner->setLayout(std::make_unique<kit::AnchorLayout>());
    container = &outer->addItem(std::move(inner));
    scroler = &addChild(std::move(outer));
  }
  // Only created here and owned by the screen; it is not put on the display list, which is left to
  // the content code.
  if (createTerms) tcs_txt = std::make_unique<kit::Label>(TERMS_TEXT);
  initContent();
  if (isOnTablet) createLeftSideMenu();
  // The deferred start outlives the screen (the application keeps it until it ends): a
  // screen replaced within the delay still records its page view, but nothing else of
  // it runs.
  AppLifetime::current().keep(
      platform::Services::current().timers->once(DEFERRED_START_MS, [self = handle(), page = pageName()] {
        // The handle yields null once the screen is gone, so the cast fails and only the page name
        // captured beforehand is used. That name is taken during initialize(), so pageName() must
        // already give its final answer by then.
        if (auto* screen = dynamic_cast<VLScreen*>(self.get())) {
          screen->defferedStart();
        } else {
          AnalyticsTracker::getInstance().trackPageView(page);
        }
      }));
  removed_ = addRemovedFromStageListener([this] { clear(); });
}

void VLScreen::buildHeader() {
  auto bar = std::make_unique<kit::Header>();
  bar->setPaddingTop(static_cast<int>(5 * scale));
  bar->setPaddingLeft(static_cast<int>(20 * scale));
  bar->setTitle(title);
  bar->setTitleWordWrap(false);
  // Without a strip for the theme, headHeight keeps its value of 0 and the content starts at the
  // top of the screen.
  if (const engine::Texture* strip = Assets::getTextureByID("header_" + theme)) {
    headHeight = static_cast<int>(strip->height() * scale);
    bar->setBackgroundSkin(std::make_unique<engine::TiledImage>(
        strip, static_cast<float>(wid), static_cast<float>(headHeight), static_cast<float>(scale)));
  }
  // The shared format's line spacing is set here, for every later user of it too.
  if (Assets::getInstance().helvRom30White) {
    Assets::getInstance().helvRom30White->leading = static_cast<int>(-8 * scale);
    bar->setTitleFormat(Assets::getInstance().helvRom30White);
  }
  bar->titleLabel().setHeight(static_cast<float>(40 * scale));
  bar->setSize(static_cast<float>(wid), static_cast<float>(headHeight));

  auto makeButton = [this](const std::string& label, std::function<void()> action) {
    auto button = std::make_unique<kit::Button>(label);
    button->addStyleName("btn_prev");
    button->setPaddingLeft(static_cast<float>(btnPadding));
    button->setPaddingRight(static_cast<float>(btnPadding));
    button->onTriggered = std::move(action);
    return button;
  };
  if (hasBackButton()) {
    auto button = makeButton(backBtnLabel, [this] { onBackButton(); });
    backBtn = button.get();
    // The vector is filled with push_back because an initializer list would have to copy the
    // unique_ptr, which cannot be copied.
    std::vector<std::unique_ptr<engine::DisplayObject>> left;
    left.push_back(std::move(button));
    bar->setLeftItems(std::move(left));
  }
  if (!nextBtnLabel.empty()) {
    auto button = makeButton(nextBtnLabel, [this] { onForwardButton(); });
    nextBtn = button.get();
    std::vector<std::unique_ptr<engine::DisplayObject>> right;
    right.push_back(std::move(button));
    bar->setRightItems(std::move(right));
  }
  header = &addChild(std::move(bar));
  nextAvailablyY = headHeight;
}

void VLScreen::draw() {
  // Read before the base class draws, so that the answer does not depend on whether that call
  // resets the flag.
  const bool resized = isInvalid(INVALIDATE_SIZE);
  kit::Screen::draw();
  if (resized) layoutUI();
}

void VLScreen::layoutUI() {
  if (header) {
    header->setPaddingLeft(static_cast<float>(static_cast<int>(16 * scale)));
    header->setPaddingRight(static_cast<float>(static_cast<int>(16 * scale)));
    if (isOnTablet) header->setX(static_cast<float>(menuWidth));
  }
  // The outer container fills what the header leaves: with hei 960 and headHeight 88 it is 872
  // high and starts at 88. The inner one gets only a width, no height.
  if (useContainers && scroler && container) {
    container->setWidth(static_cast<float>(wid));
    scroler->setPosition(isOnTablet ? static_cast<float>(menuWidth) : 0, static_cast<float>(headHeight));
    scroler->setSize(static_cast<float>(wid), static_cast<float>(hei - headHeight));
  }
}

void VLScreen::setStageColor(std::uint32_t rgb) {
  if (auto* s = stage()) s->setColor(engine::Color::fromRgb(rgb));
}

void VLScreen::createWhiteBG() {
  setStageColor(0xFFFFFF);
}

void VLScreen::createTopClouds() {
  setStageColor(CLOUDS_STAGE_COLOR);
  const engine::Texture* gradient = Assets::getTextureByID("cloudsBlueGradient");
  const engine::Texture* clouds = Assets::getTextureByID("topClouds");
  if (!gradient || !clouds) return;
  auto top = std::make_unique<engine::Image>(clouds);
  top->setScale(static_cast<float>(scale));
  top->setY(static_cast<float>((isOnTablet ? 60 : 80) * scale));
  // The width compared here already includes the scale. A texture 400 wide at scale 1 in a 640
  // wide area is enlarged to 1.6; one 800 wide keeps its scale and is centred with x = -80,
  // overhanging both sides equally.
  if (top->width() < wid) {
    // Stretched across the content area, keeping its proportions.
    top->setScale(static_cast<float>(wid) / clouds->width());
    top->setX(static_cast<float>(menuWidth));
  } else {
    top->setX(std::round(menuWidth + (wid - top->width()) / 2));
  }
  top->setTouchable(false);
  const float cloudsBottom = top->y() + top->height();
  // The gradient fills the space under the clouds but is never taller than its texture. With hei
  // 960 and clouds ending at 700, space is 260: a 400 high gradient is cut to 260 and starts at
  // 700, a 200 high one keeps its height and starts at 760, flush with the bottom. Clouds reaching
  // past the bottom make space negative, which the max below turns into 0.
  const float space = static_cast<float>(hei) - cloudsBottom;
  const float gradientHeight = space < gradient->height() ? space : gradient->height();
  auto fill = std::make_unique<engine::TiledImage>(gradient, static_cast<float>(wid + menuWidth),
                                                   std::max(0.f, gradientHeight));
  fill->setY(space < gradient->height() ? cloudsBottom : static_cast<float>(hei) - gradient->height());
  fill->setTouchable(false);
  // The gradient is added first so that the clouds are drawn over it.
  cloudsGradBG = &addChild(std::move(fill));
  cloudsBG = &addChild(std::move(top));
}

void VLScreen::createInverseTopClouds(bool mirrored) {
  setStageColor(0xFFFFFF);
  if (!Assets::getInstance().cloudsBGTEX) return;
  auto band = std::make_unique<engine::Image>(Assets::getInstance().cloudsBGTEX);
  band->setScale(static_cast<float>(scale));
  band->setY(static_cast<float>(80 * scale));
  if (band->width() < wid) {
    band->setScale(static_cast<float>(wid) / Assets::getInstance().cloudsBGTEX->width());
    band->setX(static_cast<float>(menuWidth));
  } else {
    band->setX(std::round(menuWidth + (wid - band->width()) / 2));
  }
  band->setFlipX(mirrored);
  band->setTouchable(false);
  cloudsBG = &addChild(std::move(band));
}

void VLScreen::buildSwitchButtonHeader(const std::string& textureA, const std::string& textureB) {
  if (const engine::Texture* strip = Assets::getTextureByID("exeTop_greyGrad")) {
    gradHeight = static_cast<int>(strip->height() * scale);
    auto band = std::make_unique<engine::TiledImage>(
        strip, static_cast<float>(wid), static_cast<float>(gradHeight), static_cast<float>(scale));
    band->setPosition(static_cast<float>(menuWidth), static_cast<float>(headHeight));
    addChild(std::move(band));
  }
  auto button =
      std::make_unique<VLSwitchButton>(textureA, textureB, [this](bool useA) { onDisplayModeChange(useA); });
  button->setName("switch");
  // Centring uses the first texture's scaled width; if there is none, the width counts as 0 and
  // the button's left edge sits on the middle line.
  const float width = button->texA ? static_cast<float>(button->texA->width() * scale) : 0;
  button->setPosition(std::round(menuWidth + (wid - width) / 2), static_cast<float>(headHeight + 11 * scale));
  switchBtn = &addChild(std::move(button));
  nextAvailablyY = headHeight + gradHeight;
}

void VLScreen::createLeftSideMenu() {
  LeftSideMenu::Actions actions;
  actions.onSection = [this](const std::string& id) { loadScreen(main ? main->menuTarget(id) : id); };
  actions.onFacebookShare = [this] {
    if (main) main->openFacebookShare();
  };
  actions.onTwitterShare = [this] {
    if (main) main->openTwitterShare();
  };
  addChild(std::make_unique<LeftSideMenu>(menuWidth, hei, std::move(actions)));
}

void VLScreen::defferedStart() {
  tracker->trackPageView(pageName());
}

// An empty target leaves the choice to complete().
void VLScreen::onBackButton() {
  const std::string target = backTarget();
  if (!target.empty()) {
    loadScreen(target);
    return;
  }
  // A pain level screen whose back target was never set falls back on its table entry.
  complete();
}

void VLScreen::onForwardButton() {
  // Runs a local copy, so the function object stays alive even if the action replaces this screen
  // and destroys the member.
  if (auto next = onNextAction) next();
}

// Asks for the owner at the time of the call and does nothing when the screen has none. The screen
// may be gone when showScreen() returns, so callers should not touch members afterwards.
void VLScreen::loadScreen(std::string id) {
  if (auto* navigator = owner()) navigator->showScreen(id);
}

void VLScreen::alert(const std::string& alertTitle, const std::string& alertBody) {
  kit::Kit* k = kit();
  if (!k) return;
  k->popUps().addPopUp(std::make_unique<AlertWindow>(alertTitle, alertBody), true, true);
}

void VLScreen::trackEvent(const std::string& action, const std::string& label, int value) {
  tracker->trackEvent(screenId(), action, label, value);
}

}  // namespace vlback
