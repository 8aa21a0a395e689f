/*
 * Binds a button to one item at a time and reports taps on it. The image view is made for the
 * first item that has an icon, then kept and given a new source for later items.
 */
#include "kit/ItemRenderer.h"

#include "kit/ImageLoader.h"
#include "kit/Notify.h"

namespace kit {

void ItemRenderer::setData(const std::any* item, std::size_t index, const ItemAccess& access) {
  data_ = item;
  index_ = index;
  setLabel(item && hasLabel_ ? access.labelOf(*item) : std::string());
  const engine::Texture* icon = item ? access.iconSourceOf(*item) : nullptr;
  if (icon && !iconLoader_) {
    auto loader = std::make_unique<ImageLoader>(icon, iconTextureScale_);
    iconLoader_ = loader.get();
    setIcon(ButtonState::Up, std::move(loader));
  } else if (iconLoader_) {
    // An item without an icon passes null here, so a recycled renderer does not keep the last
    // item's source.
    iconLoader_->setSource(icon);
  }
  invalidate(INVALIDATE_DATA);
}

void ItemRenderer::setIconTextureScale(float scale) {
  iconTextureScale_ = scale;
  if (iconLoader_) iconLoader_->setTextureScale(scale);
  invalidate(INVALIDATE_LAYOUT);
}

void ItemRenderer::setHasLabel(bool has) {
  if (hasLabel_ == has) return;
  hasLabel_ = has;
  if (!has) setLabel("");
  invalidate(INVALIDATE_DATA);
}

void ItemRenderer::trigger() {
  // Handlers run by the base trigger may destroy this renderer, so the handle is taken first and
  // checked before onSelect is touched.
  const Handle alive = handle();
  Button::trigger();
  if (alive) notify(onSelect, *this);
}

DefaultListItemRenderer::DefaultListItemRenderer() {
  setHorizontalAlign(HorizontalAlign::Left);
  settleOwnDefaults();
}

DefaultGroupedListItemRenderer::DefaultGroupedListItemRenderer() {
  setHorizontalAlign(HorizontalAlign::Left);
  settleOwnDefaults();
}

}  // namespace kit
