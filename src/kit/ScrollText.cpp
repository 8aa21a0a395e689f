/*
 * Fills a scroll container with one HTML label and does without a layout object: layoutContent()
 * wraps the label to the view's width and reports the resulting height.
 */
#include "kit/ScrollText.h"

#include <algorithm>

namespace kit {

ScrollText::ScrollText() {
  setLayout(nullptr);
  horizontalScrollPolicy = ScrollPolicy::Off;
  auto label = std::make_unique<Label>();
  label->setHtml(true);
  label->setWordWrap(true);
  label_ = &addItem(std::move(label));
}

void ScrollText::setText(std::string text) {
  label_->setText(std::move(text));
  invalidate(INVALIDATE_DATA);
}

void ScrollText::setTextFormat(Label::Format format) {
  if (!writeLook(format_, std::move(format))) return;
  invalidate(INVALIDATE_STYLES);
}

engine::Size ScrollText::layoutContent(engine::Size view) {
  if (format_) label_->setTextFormat(format_);
  const Padding& pad = padding();
  if (view.width > 0) label_->setWidth(std::max(0.f, view.width - pad.horizontal()));
  // The wrapped height read below is right only once the new width and format have been validated.
  label_->validate();
  label_->setPosition(pad.left, pad.top);
  return {std::max(view.width, label_->actualWidth() + pad.horizontal()),
          label_->actualHeight() + pad.vertical()};
}

}  // namespace kit
