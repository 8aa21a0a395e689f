/*
 * Lays out the head of a section menu in two steps. First the shared measures are worked out into
 * a Parts value, which the caller completes with a figure and a height; then that value is
 * consumed to fill a scroll container with white area, line, optional figure and strapline, in
 * that order.
 */
#include "app/ui/SectionBanner.h"

#include <cmath>

#include "app/Assets.h"
#include "app/ui/ContentColumn.h"
#include "app/utils/Relative.h"
#include "engine/Image.h"
#include "engine/Quad.h"
#include "engine/Texture.h"
#include "kit/Label.h"
#include "kit/ScrollContainer.h"

namespace vlback {

namespace {

constexpr std::uint32_t STRAPLINE_COLOR = 0x472F91;

}  // namespace

SectionBanner::Parts SectionBanner::standard(std::string strapline, double strapSize, int line, int width,
                                             int leftEdge, bool isOnTablet, double scale) {
  Parts parts;
  parts.strapline = std::move(strapline);
  // Both casts drop the fraction: size 25 at scale 0.5 gives 12, and the -8 at scale 0.7 gives -5.
  parts.format =
      engine::makeTextFormat(Assets::getInstance().HelveticaLight, static_cast<int>(strapSize * scale),
                             STRAPLINE_COLOR, static_cast<int>(-8 * scale));
  parts.strapX = static_cast<float>(leftEdge);
  parts.strapY = static_cast<float>(relativeY(isOnTablet ? 42 : 38));
  parts.strapWidth = std::round(width - 20 * scale);
  parts.line = line;
  parts.width = width;
  parts.figureRight = static_cast<float>(width - relativeX(40));
  return parts;
}

// Parts owns the figure and so can only be moved in; it is used up here.
engine::Quad& SectionBanner::addTo(kit::ScrollContainer& container, Parts parts) {
  auto white = std::make_unique<engine::Quad>(static_cast<float>(parts.width), parts.whiteHeight,
                                              engine::Color::fromRgb(0xFFFFFF));
  white->setTouchable(false);
  engine::Quad& area =
      container.addItem(std::move(white), ContentColumn::at(0, static_cast<float>(parts.line + 1)));

  // One pixel high across the whole width, whatever the picture's own size.
  auto line = Assets::getImageByID("greyLine", 1);
  // The cast keeps the division fractional: a width of 640 over a texture 4 wide scales by 160.
  // Without a texture there is nothing to divide by.
  if (line->texture()) line->setScaleX(static_cast<float>(parts.width) / line->texture()->width());
  line->setScaleY(1);
  line->setTouchable(false);
  container.addItem(std::move(line), ContentColumn::at(0, static_cast<float>(parts.line)));

  if (parts.figure) {
    parts.figure->setTouchable(false);
    const float x = std::round(parts.figureRight - parts.figure->width());
    const float y = std::round(parts.line - parts.figure->height());
    container.addItem(std::move(parts.figure), ContentColumn::at(x, y));
  }

  auto strap = std::make_unique<kit::Label>(parts.strapline);
  strap->setTextFormat(parts.format);
  strap->setWordWrap(true);
  strap->setWidth(parts.strapWidth);
  strap->setTouchable(false);
  container.addItem(std::move(strap), ContentColumn::at(parts.strapX, parts.strapY));
  return area;
}

}  // namespace vlback
