/*
 * Stacks a title, a list and a cancel button, giving the list whatever height the other two leave
 * under the cap. Setters only mark the layout stale; draw does the measuring, and showRow forces
 * that pass first because its scroll limits depend on the list's final height.
 */
#include "kit/PickerPanel.h"

#include <algorithm>
#include <cmath>

namespace kit {

PickerPanel::PickerPanel(std::unique_ptr<List> list) {
  auto title = std::make_unique<Label>();
  title->addStyleName(DEFAULT_CHILD_STYLE_NAME_TITLE);
  title->setWordWrap(true);
  title->setTouchable(false);
  title_ = &addChild(std::move(title));
  list_ = &addChild(std::move(list));
  auto cancel = std::make_unique<Button>(CANCEL);
  cancel->addStyleName(DEFAULT_CHILD_STYLE_NAME_CANCEL);
  cancel_ = &addChild(std::move(cancel));
}

void PickerPanel::setTitle(std::string title) {
  title_->setVisible(!title.empty());
  title_->setText(std::move(title));
  invalidate(INVALIDATE_LAYOUT);
}

void PickerPanel::setMaxHeight(std::optional<float> height) {
  maxHeight_ = height;
  invalidate(INVALIDATE_LAYOUT);
}

void PickerPanel::setBackgroundSkin(std::unique_ptr<engine::DisplayObject> skin) {
  if (!changeLook(background_, [&](BackgroundSkin& b) { b.set(*this, std::move(skin)); })) return;
  invalidate(INVALIDATE_LAYOUT);
}

void PickerPanel::showRow(std::size_t index) {
  validate();
  // Scrolling there first turns the index into an offset. With 12 rows of 40 in a view of 200 the
  // limit is 280: row 3 lands at 120 and fits the first screenful, so the list returns to 0; row 6
  // lands at 240 and is centred at 160; row 8 stops at 280 and stays.
  list_->scrollToIndex(index);  // the row at the top, or the list as far down as it goes
  const float top = list_->verticalScrollPosition();
  const float bottom = list_->maxVerticalScrollPosition();
  const float row = list_->typicalItemSize().height;
  const float view = list_->actualHeight();
  if (top >= bottom) return;  // the last screenful, which shows the row
  if (top + row <= view) {
    list_->scrollTo(0, 0);
    return;
  }
  list_->scrollTo(0, std::clamp(std::round(top + row / 2 - view / 2), 0.f, bottom));
}

void PickerPanel::draw() {
  const Padding& pad = padding();
  const float width = explicitWidth().value_or(list_->actualWidth() + pad.horizontal());
  const float inner = std::max(0.f, width - pad.horizontal());
  float y = pad.top;
  if (title_->visible()) {
    title_->setWidth(inner);
    title_->validate();
    title_->setPosition(pad.left, y);
    y += title_->actualHeight() + gap_;
  }
  cancel_->setWidth(inner);
  cancel_->validate();
  // The cancel button is measured before the list, which gets the remainder. With padding 10, gap
  // 5, title 30, cancel 40 and a cap of 300, y is 45 and below is 55, so the list gets at most
  // 200.
  const float below = gap_ + cancel_->actualHeight() + pad.bottom;
  list_->setWidth(inner);
  list_->clearExplicitHeight();
  list_->validate();
  float listHeight = list_->contentSize().height;
  if (maxHeight_) listHeight = std::min(listHeight, std::max(0.f, *maxHeight_ - y - below));
  list_->setHeight(listHeight);
  list_->validate();
  list_->setPosition(pad.left, y);
  y += listHeight + gap_;
  cancel_->setPosition(pad.left, y);
  const float height = y + cancel_->actualHeight() + pad.bottom;
  setActualSize(width, height);
  background_->fit(width, height);
}

}  // namespace kit
