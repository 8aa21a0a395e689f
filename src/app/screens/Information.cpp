/*
 * Lays a banner with strapline, dividing line and figure over a grid of four menu buttons, and
 * anchors the credit line below them. The height of the dividing line, from lineY, fixes where the
 * banner's white part begins and, on phones, where the buttons start. A button's id is the name of
 * the screen it opens, and onMenuButton uses it both for the change of screen and for the recorded
 * event.
 */
#include "app/screens/Information.h"

#include <array>
#include <cmath>

#include "app/Assets.h"
#include "app/Main.h"
#include "app/ui/ContentColumn.h"
#include "app/ui/MenuButtonGrid.h"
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

// The third value of an entry comes back as the id in onMenuButton, so it has to be a screen name
// that loadScreen can show.
constexpr std::array<MenuButtonGrid::Entry, 4> MENU{{
    {"About Velmora", "Ico_VelmoraColor", Main::VELMORA},
    {"About Kestwell", "Ico_KestwellColor", Main::KESTWELL},
    {"Legal Information", "Ico_Legal", Main::LEGAL},
    {"Glossary of Terms", "Ico_Glossary", Main::GLOSSARY},
}};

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

  SectionBanner::Parts banner =
      SectionBanner::standard(isOnTablet ? STRAPLINE_TABLET : STRAPLINE_PHONE, isOnTablet ? 50 : 40, line,
                              wid, leftEdge, isOnTablet, scale);
  if (const engine::Texture* figure = Assets::getTextureByID("ManWomanGFX")) {
    // On tablets the picture is as high as 28 % of the screen, at its own proportions.
    const double size = isOnTablet ? 0.28 * hei / figure->height() : scale;
    auto view = Assets::getImageLoaderByID("ManWomanGFX", isOnTablet ? 1 : scale);
    view->setSize(std::round(figure->width() * size), std::round(figure->height() * size));
    banner.figure = std::move(view);
  }
  // The white part starts one pixel below the line and reaches the end of the content: a content
  // height of 900 with the line at 275 leaves 624.
  banner.whiteHeight = static_cast<float>(contentHeight - (line + 1));
  SectionBanner::addTo(*container, std::move(banner));

  const int gap = static_cast<int>(10 * scale);
  MenuButtonGrid::Placement placement;
  placement.x = leftEdge;
  placement.y = isOnTablet ? static_cast<int>(hei * 0.39) : line + margin;
  // On tablets a left-hand button ends one gap short of the middle: a width of 1000, an edge of 50
  // and a gap of 10 give 440, so it ends at 490.
  placement.buttonWidth = isOnTablet ? static_cast<int>(wid / 2.0 - (leftEdge + gap)) : contentWid;
  placement.gap = gap;
  placement.columns = isOnTablet ? 2 : 1;
  MenuButtonGrid::addTo(*container, MENU, placement, Assets::LIGHT_GREY_BUTTON,
                        [this](const std::string& id) { onMenuButton(id); });

  tcs_txt->setTextFormat(assets.helvLight16Dark);
  tcs_txt->setTouchable(false);
  auto& footer = container->addItem(std::move(tcs_txt));
  // Validated before its width and height are read for centring it and setting it above the
  // bottom.
  footer.validate();
  container->setAnchor(
      footer, ContentColumn::at(std::round((wid - footer.width()) / 2),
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
