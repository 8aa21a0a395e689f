#include "app/screens/Information.h"

#include <array>
#include <cmath>

#include "app/Assets.h"
#include "app/Main.h"
#include "app/ui/SectionBanner.h"
#include "app/ui/VLButton.h"
#include "app/utils/AnalyticsTracker.h"
#include "app/utils/Relative.h"
#include "engine/Texture.h"
#include "kit/ImageLoader.h"
#include "kit/Label.h"
#include "kit/ScrollContainer.h"

namespace vlback {

namespace {

struct MenuEntry {
  const char* label;
  const char* icon;
  std::string_view target;
};

constexpr std::array<MenuEntry, 4> MENU{{
    {"About Velmora", "Ico_VelmoraColor", Main::VELMORA},
    {"About Kestwell", "Ico_KestwellColor", Main::KESTWELL},
    {"Legal Information", "Ico_Legal", Main::LEGAL},
    {"Glossary of Terms", "Ico_Glossary", Main::GLOSSARY},
}};

kit::AnchorData at(float x, float y) {
  kit::AnchorData anchor;
  anchor.left = x;
  anchor.top = y;
  return anchor;
}

}  // namespace

Information::Information() : VLScreen("Information and glossary", "Home") {
  theme = "green";
  createTerms = true;
}

int Information::lineY() const {
  return isOnTablet ? static_cast<int>(hei * 0.33) : relativeY(275);
}

void Information::createBG() {
  createInverseTopClouds();
  if (cloudsBG) cloudsBG->setY(0);
}

void Information::initContent() {
  const Assets& assets = Assets::getInstance();
  const int line = lineY();
  const int contentHeight = hei - headHeight;
  container->setHeight(static_cast<float>(contentHeight));

  SectionBanner::Parts banner;
  banner.strapline = isOnTablet ? STRAPLINE_TABLET : STRAPLINE_PHONE;
  banner.format =
      engine::makeTextFormat(assets.HelveticaLight, static_cast<int>((isOnTablet ? 50 : 40) * scale),
                             0x472F91, static_cast<int>(-8 * scale));
  banner.strapX = static_cast<float>(leftEdge);
  banner.strapY = static_cast<float>(relativeY(isOnTablet ? 42 : 38));
  banner.strapWidth = std::round(wid - 20 * scale);
  banner.line = line;
  banner.width = wid;
  if (const engine::Texture* figure = Assets::getTextureByID("ManWomanGFX")) {
    // On tablets the picture is as high as 28 % of the screen, at its own proportions.
    const double size = isOnTablet ? 0.28 * hei / figure->height() : scale;
    auto view = Assets::getImageLoaderByID("ManWomanGFX", isOnTablet ? 1 : scale);
    view->setSize(std::round(figure->width() * size), std::round(figure->height() * size));
    banner.figure = std::move(view);
  }
  banner.figureRight = static_cast<float>(wid - relativeX(40));
  banner.whiteHeight = static_cast<float>(contentHeight - (line + 1));
  SectionBanner::addTo(*container, std::move(banner));

  const int gap = static_cast<int>(10 * scale);
  const int step = assets.BUTTON_HEIGHT + gap;
  const int buttonWidth = isOnTablet ? static_cast<int>(wid / 2.0 - (leftEdge + gap)) : contentWid;
  const int firstRow = isOnTablet ? static_cast<int>(hei * 0.39) : line + margin;
  int index = 0;
  for (const MenuEntry& entry : MENU) {
    auto button = std::make_unique<VLButton>(
        entry.label, [this](const std::string& id) { onMenuButton(id); }, entry.icon,
        std::string(entry.target), Assets::LIGHT_GREY_BUTTON);
    button->setWidth(static_cast<float>(buttonWidth));
    const int row = isOnTablet ? index / 2 : index;
    const int column = isOnTablet ? index % 2 : 0;
    container->addItem(std::move(button), at(static_cast<float>(leftEdge + column * (buttonWidth + gap)),
                                             static_cast<float>(firstRow + row * step)));
    ++index;
  }

  tcs_txt->setTextFormat(assets.helvLight16Dark);
  tcs_txt->setTouchable(false);
  auto& footer = container->addItem(std::move(tcs_txt));
  footer.validate();
  container->setAnchor(footer, at(std::round((wid - footer.width()) / 2),
                                  static_cast<float>(contentHeight - relativeY(12)) - footer.height()));
}

void Information::onMenuButton(std::string id) {
  // Showing the target discards this screen: the event is recorded through what outlives it.
  AnalyticsTracker* events = tracker;
  const std::string category = screenId();
  loadScreen(id);
  events->trackEvent(category, "btnClicked_" + id);
}

}  // namespace vlback
