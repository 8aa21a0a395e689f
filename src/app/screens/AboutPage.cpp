/*
 * Builds the shared layout of the about pages from a column that places each item below the last.
 * A page calls addLogo first, since that creates the column, then addText and addWebsiteButton in
 * reading order, and endColumn at the end. Gaps pass through relativeY, while widths come from the
 * screen's measured content area.
 */
#include "app/screens/AboutPage.h"

#include <cmath>

#include "app/Assets.h"
#include "app/ui/VLButton.h"
#include "app/utils/Relative.h"
#include "engine/Image.h"
#include "kit/ImageLoader.h"
#include "kit/Label.h"
#include "kit/ScrollContainer.h"

namespace vlback {

namespace {

constexpr std::uint32_t ABOUT_TEXT_COLOR = 0x58585A;

}  // namespace

AboutPage::AboutPage(std::string title) : VLScreen(std::move(title), "Back") {
  theme = "green";
}

void AboutPage::createBG() {
  createInverseTopClouds();
  if (cloudsBG) cloudsBG->setY(static_cast<float>(-190 * scale));
}

void AboutPage::addLogo(const std::string& region, double top) {
  // Starts a fresh column on each call. The other add methods dereference column_ unchecked, so
  // none of them may run before this.
  column_.emplace(*container, static_cast<float>(leftEdge));
  // The tablet's 0.2 is added to the scale, not multiplied: a scale of 2 gives 2.2.
  auto logo = Assets::getImageLoaderByID(region, isOnTablet ? scale + 0.2 : scale);
  logo->setTouchable(false);
  column_->add(std::move(logo), static_cast<float>(relativeY(top)));
}

kit::Label& AboutPage::addText(std::string text, const engine::TextFormatPtr& format, double gap, bool html) {
  // The file's last line break would be an empty line under the text.
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  auto label = std::make_unique<kit::Label>(std::move(text));
  label->setHtml(html);
  label->setTextFormat(format);
  label->setWordWrap(true);
  // Word wrap needs a fixed width to break lines against, so it is set before the column places
  // the label.
  label->setWidth(static_cast<float>(contentWid));
  label->setTouchable(false);
  return column_->add(std::move(label), static_cast<float>(relativeY(gap)));
}

void AboutPage::addWebsiteButton(const std::string& label, double gap, std::function<void()> onPressed) {
  auto button = std::make_unique<VLButton>(label, std::move(onPressed), "Ico_Www", Assets::GREEN_BUTTON);
  const int width = isOnTablet ? static_cast<int>(wid * 0.5) : contentWid;
  button->setWidth(static_cast<float>(width));
  // Rounded to land on a whole pixel: with wid 769 the button is 384 wide, and the 192.5 left on
  // each side becomes 193.
  const float x = isOnTablet ? std::round((wid - width) / 2.f) : static_cast<float>(leftEdge);
  column_->add(std::move(button), static_cast<float>(relativeY(gap)), x);
}

void AboutPage::endColumn() {
  container->setPaddingBottom(static_cast<float>(leftEdge));
}

engine::TextFormatPtr AboutPage::ownFormat(const std::string& family, double size) const {
  // Both casts drop the fraction toward zero: at scale 1.3 a size of 25 gives 32, and the last
  // argument goes from -2.6 to -2.
  return engine::makeTextFormat(family, static_cast<int>(size * scale), ABOUT_TEXT_COLOR,
                                static_cast<int>(-2 * scale));
}

}  // namespace vlback
