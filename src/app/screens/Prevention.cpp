/*
 * Lays out the preventative care menu inside the scrolling container that VLScreen prepares.
 * initContent() adds a banner, the grid of SITUATIONS buttons, a closing text and the terms label;
 * the last two are placed from the bottom of what precedes them, so their order matters. A pressed
 * button hands its id to onSituation(), which records the press and opens the screen of that id.
 */
#include "app/screens/Prevention.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/Assets.h"
#include "app/Main.h"
#include "app/ui/ContentColumn.h"
#include "app/ui/MenuButtonGrid.h"
#include "app/ui/SectionBanner.h"
#include "app/ui/VLButton.h"
#include "app/utils/Relative.h"
#include "engine/Image.h"
#include "engine/Quad.h"
#include "engine/Texture.h"
#include "kit/Label.h"
#include "kit/ScrollContainer.h"

namespace vlback {

namespace {

constexpr std::array<MenuButtonGrid::Entry, 5> SITUATIONS{{
    {"At home", "Ico_Home", Main::PREVENTION_HOME},
    {"At work", "Ico_Office", Main::PREVENTION_OFFICE},
    {"When driving", "Ico_driving", Main::PREVENTION_DRIVING},
    {"When cycling", "Ico_Cycling", Main::PREVENTION_CYCLING},
    {"When pregnant", "Ico_Pregnant", Main::PREVENTION_PREGNANT},
}};

// The shared format centred, for text that is centred line by line.
engine::TextFormatPtr centred(const engine::TextFormatPtr& format) {
  // Works on a copy because the format is shared: centring it in place would also centre other
  // text that uses it. A null format falls back on a default one.
  auto copy = std::make_shared<engine::TextFormat>(format ? *format : engine::TextFormat{});
  copy->align = engine::TextAlign::Center;
  return copy;
}

}  // namespace

Prevention::Prevention() : VLScreen("Preventative care", "Home") {
  theme = "red";
  // Makes initialize() build tcs_txt before it calls initContent(), which uses it as the footer.
  createTerms = true;
}

void Prevention::createBG() {
  createInverseTopClouds(true);
  // Replaces the y of 80 * scale set by createInverseTopClouds(). cloudsBG stays null if the cloud
  // texture is missing.
  if (cloudsBG) cloudsBG->setY(isOnTablet ? static_cast<float>(-80 * scale) : 0.f);
}

void Prevention::initContent() {
  const Assets& assets = Assets::getInstance();
  const auto s = static_cast<float>(scale);
  const int line = isOnTablet ? static_cast<int>(hei / 3.0) : relativeY(275);
  const int gap = static_cast<int>(10 * scale);

  SectionBanner::Parts banner =
      SectionBanner::standard(STRAPLINE, isOnTablet ? 50 : 35, line, wid, leftEdge, isOnTablet, scale);
  if (const engine::Texture* figure = Assets::getTextureByID("StretchingManGFX")) {
    // On tablets the figure takes 32% of the screen height: with hei 1500 and a texture 600 high
    // the scale is 480 / 600 = 0.8.
    banner.figure =
        Assets::getImageByID("StretchingManGFX", isOnTablet ? 0.32 * hei / figure->height() : scale);
  }
  // Container positions start under the header, so headHeight comes off as well.
  banner.whiteHeight = static_cast<float>(hei - headHeight - (line + 1));
  engine::Quad& white = SectionBanner::addTo(*container, std::move(banner));

  MenuButtonGrid::Placement placement;
  placement.x = leftEdge;
  placement.y = isOnTablet ? static_cast<int>(hei * 0.39) : line + static_cast<int>(40 * scale);
  // Half the content area less the margin and gap: wid 1025, leftEdge 51 and gap 10 give 451.
  placement.buttonWidth = isOnTablet ? static_cast<int>(wid / 2.0 - (leftEdge + gap)) : contentWid;
  placement.gap = gap;
  placement.columns = isOnTablet ? 2 : 1;
  const int buttonsBottom = MenuButtonGrid::addTo(*container, SITUATIONS, placement, Assets::RED_BUTTON,
                                                  [this](const std::string& id) { onSituation(id); });

  auto closing = std::make_unique<kit::Label>(CLOSING_TEXT);
  closing->setTextFormat(centred(assets.helvRom24Dark));
  closing->setWordWrap(true);
  closing->setWidth(static_cast<float>(contentWid));
  closing->setTouchable(false);
  auto& text = container->addItem(std::move(closing));
  // The height is read below, so the label has to be measured first.
  text.validate();
  const float textY = std::round(buttonsBottom + 20 * s);
  container->setAnchor(text, ContentColumn::at(static_cast<float>(leftEdge), textY));
  tcs_txt->setTextFormat(assets.helvLight16Dark);
  tcs_txt->setTouchable(false);
  // The container takes over the label here: tcs_txt is null afterwards.
  auto& footer = container->addItem(std::move(tcs_txt));
  footer.validate();
  const float footerY = std::round(textY + text.height() + 20 * s);
  container->setAnchor(footer, ContentColumn::at(std::round((wid - footer.width()) / 2), footerY));

  // White down to the end of the content where it scrolls past the screen.
  const float contentBottom = footerY + footer.height() + std::round(20 * s);
  const float whiteTop = line + 1.f;
  // For example, white from 276 with height 600 ends at 876; content ending at 950 makes it 674
  // high.
  if (whiteTop + white.height() < contentBottom)
    white.setSize(static_cast<float>(wid), contentBottom - whiteTop);
}

void Prevention::onSituation(std::string id) {
  trackEvent("btn_pressed_" + id);
  loadScreen(id);
}

}  // namespace vlback
