/*
 * Lays out a title bar in a single pass: the setters only store a value and invalidate, and draw()
 * does all the measuring and placing. draw() goes in a fixed order, because each step needs the
 * sizes found before it: side items, title, the bar's own size, background, then positions.
 * Setters that ask mayWriteLook() first leave both the value and the layout untouched when it
 * refuses.
 */
#include "kit/Header.h"

#include <algorithm>
#include <cmath>

namespace kit {

Header::Header() {
  titleLabel_ = &addChild(std::make_unique<Label>());
  titleLabel_->setAccessibleRole(platform::AccessibleRole::Heading);
  titleLabel_->setTouchable(false);
}

void Header::setTitle(std::string title) {
  titleLabel_->setText(std::move(title));
  invalidate(INVALIDATE_DATA);
}

// Kept here and handed to the title at each validation, so no styler of the inner
// label's own kind can take it over.
void Header::setTitleFormat(Label::Format format) {
  if (!mayWriteLook(&titleFormat_)) return;
  titleFormat_ = std::move(format);
  invalidate(INVALIDATE_STYLES);
}

void Header::setTitleWordWrap(bool wrap) {
  titleLabel_->setWordWrap(wrap);
  invalidate(INVALIDATE_LAYOUT);
}

void Header::setTitleHeight(std::optional<float> height) {
  titleHeight_ = height;
  invalidate(INVALIDATE_LAYOUT);
}

void Header::setTitleAlign(HorizontalAlign align) {
  if (!mayWriteLook(&titleAlign_)) return;
  titleAlign_ = align;
  invalidate(INVALIDATE_LAYOUT);
}

// The side vector keeps plain pointers, while addChild() takes the objects themselves. Old items
// leave the bar before their pointers are cleared, and null entries are skipped, so draw() can
// dereference each pointer unchecked.
void Header::replace(std::vector<engine::DisplayObject*>& side,
                     std::vector<std::unique_ptr<engine::DisplayObject>> items) {
  for (engine::DisplayObject* o : side) removeChild(*o);
  side.clear();
  for (auto& item : items)
    if (item) side.push_back(&addChild(std::move(item)));
  invalidate(INVALIDATE_LAYOUT);
}

void Header::setLeftItems(std::vector<std::unique_ptr<engine::DisplayObject>> items) {
  replace(left_, std::move(items));
}

void Header::setRightItems(std::vector<std::unique_ptr<engine::DisplayObject>> items) {
  replace(right_, std::move(items));
}

void Header::setBackgroundSkin(std::unique_ptr<engine::DisplayObject> skin) {
  if (!mayWriteLook(&background_)) return;
  background_.set(*this, std::move(skin));
  invalidate(INVALIDATE_STYLES);
}

void Header::setGap(float gap) {
  if (!mayWriteLook(&gap_)) return;
  gap_ = gap;
  invalidate(INVALIDATE_LAYOUT);
}

void Header::setTitleGap(float gap) {
  if (!mayWriteLook(&titleGap_)) return;
  titleGap_ = gap;
  invalidate(INVALIDATE_LAYOUT);
}

// A one-line title wider than the room between the items steps down one size (to at
// most an eighth smaller) where that is enough, and wraps into the room otherwise.
void Header::fitTitle(float room) {
  // The caller has taken off padding and item widths but not the title gaps, which count only on
  // sides that have items.
  room -= (left_.empty() ? 0 : titleGap_) + (right_.empty() ? 0 : titleGap_);
  const float tw = titleLabel_->actualWidth();
  if (room <= 0 || tw <= room) return;
  // Size 32 with a title 420 wide and 400 of room gives floor(30.5) = 30, and 240 >= 224 accepts
  // it. With 350 of room it gives 26, and 208 < 224 goes on to wrapping. The format is copied
  // because titleFormat_ must keep the full size.
  if (titleFormat_ && titleFormat_->size > 1) {
    auto smaller = std::make_shared<engine::TextFormat>(*titleFormat_);
    smaller->size = static_cast<int>(std::floor(titleFormat_->size * room / tw));
    if (smaller->size * 8 >= titleFormat_->size * 7) {
      titleLabel_->setTextFormat(std::move(smaller));
      titleLabel_->validate();
      // Measured again because text width need not shrink exactly in proportion to the size. If it
      // still does not fit, the full size is put back before wrapping.
      if (titleLabel_->actualWidth() <= room) return;
      titleLabel_->setTextFormat(titleFormat_);
    }
  }
  titleLabel_->setWordWrap(true);
  titleLabel_->setWidth(room);
  titleLabel_->validate();
}

void Header::draw() {
  // Setting the full-size format on each pass also undoes a smaller copy that fitTitle() left on
  // the label, so a bar that has grown gets its full-size title back.
  if (titleFormat_) titleLabel_->setTextFormat(titleFormat_);
  const Padding& pad = padding();
  float tallest = 0;
  // Returns a side's width and raises `tallest` on the way, so both sides must be measured before
  // the height is worked out. Items are validated first, as their sizes may be out of date. Three
  // items 40 wide with a gap of 10 span 140.
  const auto span = [&](const std::vector<engine::DisplayObject*>& side) {
    float w = 0;
    for (std::size_t i = 0; i < side.size(); ++i) {
      validateIfControl(*side[i]);
      w += side[i]->width() + (i > 0 ? gap_ : 0);
      tallest = std::max(tallest, side[i]->height());
    }
    return w;
  };
  const float leftSpan = span(left_);
  const float rightSpan = span(right_);
  // Zero stands for no set width: the title then keeps its natural width and the bar sizes itself
  // around it.
  const float width = explicitWidth().value_or(0);
  const float leftEdge = pad.left + leftSpan + (left_.empty() ? 0 : titleGap_);
  if (titleLabel_->wordWrap() && width > 0) {
    // A wrapped title takes the room between the items on both sides alike, so it
    // stays centred on the bar.
    const float side =
        std::max(leftSpan + (left_.empty() ? 0 : titleGap_), rightSpan + (right_.empty() ? 0 : titleGap_));
    // With width 400, padding 10 on each side, 60 of items on the left only and a title gap of 10,
    // side is 70 and the title gets 400 - 20 - 140 = 240.
    titleLabel_->setWidth(std::max(0.f, width - pad.horizontal() - 2 * side));
  } else {
    titleLabel_->clearExplicitWidth();
  }
  titleLabel_->validate();
  if (!titleLabel_->wordWrap() && width > 0) fitTitle(width - pad.horizontal() - leftSpan - rightSpan);
  const float measuredW = leftSpan + rightSpan + titleLabel_->actualWidth() + pad.horizontal() +
                          (left_.empty() ? 0 : titleGap_) + (right_.empty() ? 0 : titleGap_);
  // The bar is at least as large as the skin's natural size and its padded content. This comes
  // after fitTitle(), so the height of a wrapped title is counted.
  const Size natural = background_.naturalSize();
  autoSize(std::max(natural.width, measuredW),
           std::max(natural.height,
                    std::max(tallest, titleHeight_.value_or(titleLabel_->actualHeight())) + pad.vertical()));
  const float w = actualWidth(), h = actualHeight();
  background_.fit(w, h);
  const float inner = h - pad.vertical();
  float x = pad.left;
  for (engine::DisplayObject* o : left_) {
    o->setPosition(x, std::round(pad.top + (inner - o->height()) / 2));
    x += o->width() + gap_;
  }
  // Placed from the right edge inwards, so the first right item is the outermost one.
  x = w - pad.right;
  for (engine::DisplayObject* o : right_) {
    x -= o->width();
    o->setPosition(x, std::round(pad.top + (inner - o->height()) / 2));
    x -= gap_;
  }
  const float rightEdge = w - pad.right - rightSpan - (right_.empty() ? 0 : titleGap_);
  const float tw = titleLabel_->actualWidth();
  // Centring uses the whole bar, not the room between the items. In a bar 400 wide, a title of 200
  // starts at 100, but a left edge of 120 pushes it to 120. The left edge is applied last, so it
  // wins when both cannot be met.
  float tx = titleAlign_ == HorizontalAlign::Center  ? (w - tw) / 2
             : titleAlign_ == HorizontalAlign::Right ? rightEdge - tw
                                                     : leftEdge;
  // Kept clear of the items where the bar leaves room.
  tx = std::max(leftEdge, std::min(tx, rightEdge - tw));
  // A title box of set height is centred on the bar, and the text in the box.
  const float box = titleHeight_.value_or(titleLabel_->actualHeight());
  const float boxTop = pad.top + (inner - box) / 2;
  titleLabel_->setPosition(std::round(tx), std::round(boxTop + (box - titleLabel_->actualHeight()) / 2));
}

}  // namespace kit
