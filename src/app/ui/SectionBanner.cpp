#include "app/ui/SectionBanner.h"

#include <cmath>

#include "app/Assets.h"
#include "engine/Image.h"
#include "engine/Quad.h"
#include "engine/Texture.h"
#include "kit/Label.h"
#include "kit/ScrollContainer.h"

namespace vlback {

namespace {

kit::AnchorData at(float x, float y) {
  kit::AnchorData anchor;
  anchor.left = x;
  anchor.top = y;
  return anchor;
}

}  // namespace

engine::Quad& SectionBanner::addTo(kit::ScrollContainer& container, Parts parts) {
  auto white = std::make_unique<engine::Quad>(static_cast<float>(parts.width), parts.whiteHeight,
                                              engine::Color::fromRgb(0xFFFFFF));
  white->setTouchable(false);
  engine::Quad& area = container.addItem(std::move(white), at(0, static_cast<float>(parts.line + 1)));

  // One pixel high across the whole width, whatever the picture's own size.
  auto line = Assets::getImageByID("greyLine", 1);
  if (line->texture()) line->setScaleX(static_cast<float>(parts.width) / line->texture()->width());
  line->setScaleY(1);
  line->setTouchable(false);
  container.addItem(std::move(line), at(0, static_cast<float>(parts.line)));

  if (parts.figure) {
    parts.figure->setTouchable(false);
    const float x = std::round(parts.figureRight - parts.figure->width());
    const float y = std::round(parts.line - parts.figure->height());
    container.addItem(std::move(parts.figure), at(x, y));
  }

  auto strap = std::make_unique<kit::Label>(parts.strapline);
  strap->setTextFormat(parts.format);
  strap->setWordWrap(true);
  strap->setWidth(parts.strapWidth);
  strap->setTouchable(false);
  container.addItem(std::move(strap), at(parts.strapX, parts.strapY));
  return area;
}

}  // namespace vlback
