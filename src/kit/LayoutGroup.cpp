/*
 * Sizes and places child objects through an exchangeable layout, and stretches an optional
 * background behind them. Changes only mark the group stale; draw validates the children, hands
 * their sizes and anchors to the layout, applies the rectangles, and sizes the group from the
 * content. Indices given to the layout skip the background, so relative anchors count the other
 * children only.
 */
#include "kit/LayoutGroup.h"

#include <algorithm>

namespace kit {

LayoutGroup::LayoutGroup() {
  touchesEmptyArea_ = false;
}

std::unique_ptr<engine::DisplayObject> LayoutGroup::removeItem(engine::DisplayObject& item) {
  // Anchors are keyed by address, so a stale entry could otherwise pass to a later object at the
  // same address.
  anchors_.erase(&item);
  auto out = removeChild(item);
  if (out) invalidate(INVALIDATE_LAYOUT);
  return out;
}

void LayoutGroup::setAnchor(engine::DisplayObject& item, AnchorData anchor) {
  anchors_[&item] = anchor;
  invalidate(INVALIDATE_LAYOUT);
}

void LayoutGroup::setLayout(std::unique_ptr<Layout> layout) {
  layout_ = std::move(layout);
  invalidate(INVALIDATE_LAYOUT);
}

void LayoutGroup::setBackgroundSkin(std::unique_ptr<engine::DisplayObject> skin) {
  const bool written = changeLook(background_, [&](engine::DisplayObject*& current) {
    if (current) removeChild(*current);
    // Index 0 puts the skin behind the items.
    current = skin ? &addChildAt(std::move(skin), 0) : nullptr;
  });
  if (!written) return;
  touchesEmptyArea_ = background_.get() != nullptr;
  invalidate(INVALIDATE_STYLES);
}

void LayoutGroup::draw() {
  std::vector<engine::DisplayObject*> children;
  std::vector<LayoutItem> items;
  for (std::size_t i = 0; i < numChildren(); ++i) {
    engine::DisplayObject& child = childAt(i);
    if (&child == background_.get()) continue;
    // A control has to be validated before its width and height are read below.
    validateIfControl(child);
    children.push_back(&child);
    auto it = anchors_.find(&child);
    items.push_back({child.width(), child.height(), it == anchors_.end() ? nullptr : &it->second});
  }
  const Padding& pad = padding();
  LayoutBounds bounds;
  // The layout works without the group's padding: an explicit width of 200 with 10 on each side
  // gives it 180, and its positions are moved by the padding afterwards.
  if (explicitWidth()) bounds.width = *explicitWidth() - pad.horizontal();
  if (explicitHeight()) bounds.height = *explicitHeight() - pad.vertical();
  engine::Size measured;
  if (layout_) {
    const LayoutResult r = layout_->layout(items, bounds);
    for (std::size_t i = 0; i < children.size(); ++i) {
      children[i]->setPosition(r.items[i].x + pad.left, r.items[i].y + pad.top);
      if (r.items[i].width != items[i].width) children[i]->setWidth(r.items[i].width);
      if (r.items[i].height != items[i].height) children[i]->setHeight(r.items[i].height);
    }
    measured = r.content;
  } else {
    // Without a layout the children stay where they are. The leading padding is taken off because
    // autoSize adds it back: a right edge at 50 with 10 on each side measures 40 and makes the
    // group 60 wide.
    for (engine::DisplayObject* c : children) {
      const engine::Rect b = c->bounds();
      measured.width = std::max(measured.width, b.right() - pad.left);
      measured.height = std::max(measured.height, b.bottom() - pad.top);
    }
  }
  autoSize(measured.width + pad.horizontal(), measured.height + pad.vertical());
  if (engine::DisplayObject* background = background_) {
    background->setPosition(0, 0);
    background->setWidth(actualWidth());
    background->setHeight(actualHeight());
  }
}

}  // namespace kit
