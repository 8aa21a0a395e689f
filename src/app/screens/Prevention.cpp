#include "app/screens/Prevention.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/Assets.h"
#include "app/Main.h"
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

struct SituationButton {
  const char* label;
  const char* icon;
  std::string_view target;
};

constexpr std::array<SituationButton, 5> SITUATIONS{{
    {"At home", "Ico_Home", Main::PREVENTION_HOME},
    {"At work", "Ico_Office", Main::PREVENTION_OFFICE},
    {"When driving", "Ico_driving", Main::PREVENTION_DRIVING},
    {"When cycling", "Ico_Cycling", Main::PREVENTION_CYCLING},
    {"When pregnant", "Ico_Pregnant", Main::PREVENTION_PREGNANT},
}};

kit::AnchorData at(float x, float y) {
  kit::AnchorData anchor;
  anchor.left = x;
  anchor.top = y;
  return anchor;
}

// The shared format centred, for text that is centred line by line.
engine::TextFormatPtr centred(const engine::TextFormatPtr& format) {
  auto copy = std::make_shared<engine::TextFormat>(format ? *format : engine::TextFormat{});
  copy->align = engine::TextAlign::Center;
  return copy;
}

}  // namespace

Prevention::Prevention() : VLScreen("Preventative care", "Home") {
  theme = "red";
  createTerms = true;
}

void Prevention::createBG() {
  createInverseTopClouds(true);
  if (cloudsBG) cloudsBG->setY(isOnTablet ? static_cast<float>(-80 * scale) : 0.f);
}

void Prevention::initContent() {
  const Assets& assets = Assets::getInstance();
  const auto s = static_cast<float>(scale);
  const int line = isOnTablet ? static_cast<int>(hei / 3.0) : relativeY(275);
  const int gap = static_cast<int>(10 * scale);
  const int step = assets.BUTTON_HEIGHT + gap;
  const int buttonWidth = isOnTablet ? static_cast<int>(wid / 2.0 - (leftEdge + gap)) : contentWid;
  const int firstRow = isOnTablet ? static_cast<int>(hei * 0.39) : line + static_cast<int>(40 * scale);
  const int rows = isOnTablet ? 3 : static_cast<int>(SITUATIONS.size());
  const int buttonsBottom = firstRow + (rows - 1) * step + assets.BUTTON_HEIGHT;

  SectionBanner::Parts banner;
  banner.strapline = STRAPLINE;
  banner.format =
      engine::makeTextFormat(assets.HelveticaLight, static_cast<int>((isOnTablet ? 50 : 35) * scale),
                             0x472F91, static_cast<int>(-8 * scale));
  banner.strapX = static_cast<float>(leftEdge);
  banner.strapY = static_cast<float>(relativeY(isOnTablet ? 42 : 38));
  banner.strapWidth = std::round(wid - 20 * s);
  banner.line = line;
  banner.width = wid;
  if (const engine::Texture* figure = Assets::getTextureByID("StretchingManGFX")) {
    banner.figure =
        Assets::getImageByID("StretchingManGFX", isOnTablet ? 0.32 * hei / figure->height() : scale);
  }
  banner.figureRight = static_cast<float>(wid - relativeX(40));
  banner.whiteHeight = static_cast<float>(hei - headHeight - (line + 1));
  engine::Quad& white = SectionBanner::addTo(*container, std::move(banner));

  int index = 0;
  for (const SituationButton& entry : SITUATIONS) {
    auto button = std::make_unique<VLButton>(
        entry.label, [this](const std::string& id) { onSituation(id); }, entry.icon,
        std::string(entry.target), Assets::RED_BUTTON);
    button->setWidth(static_cast<float>(buttonWidth));
    const int row = isOnTablet ? index / 2 : index;
    const int column = isOnTablet ? index % 2 : 0;
    container->addItem(std::move(button), at(static_cast<float>(leftEdge + column * (buttonWidth + gap)),
                                             static_cast<float>(firstRow + row * step)));
    ++index;
  }

  auto closing = std::make_unique<kit::Label>(CLOSING_TEXT);
  closing->setTextFormat(centred(assets.helvRom24Dark));
  closing->setWordWrap(true);
  closing->setWidth(static_cast<float>(contentWid));
  closing->setTouchable(false);
  auto& text = container->addItem(std::move(closing));
  text.validate();
  const float textY = std::round(buttonsBottom + 20 * s);
  container->setAnchor(text, at(static_cast<float>(leftEdge), textY));
  tcs_txt->setTextFormat(assets.helvLight16Dark);
  tcs_txt->setTouchable(false);
  auto& footer = container->addItem(std::move(tcs_txt));
  footer.validate();
  const float footerY = std::round(textY + text.height() + 20 * s);
  container->setAnchor(footer, at(std::round((wid - footer.width()) / 2), footerY));

  // White down to the end of the content where it scrolls past the screen.
  const float contentBottom = footerY + footer.height() + std::round(20 * s);
  const float whiteTop = line + 1.f;
  if (whiteTop + white.height() < contentBottom)
    white.setSize(static_cast<float>(wid), contentBottom - whiteTop);
}

void Prevention::onSituation(std::string id) {
  trackEvent("btn_pressed_" + id);
  loadScreen(id);
}

}  // namespace vlback
