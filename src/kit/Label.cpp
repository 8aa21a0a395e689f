#include "kit/Label.h"

#include <cmath>

#include "engine/text/FontRegistry.h"
#include "engine/text/StyleSheet.h"
#include "engine/text/TextField.h"
#include "engine/text/TextFormat.h"
#include "kit/Kit.h"

namespace kit {

namespace {

// What a label without a format uses: the first registered family, dark, legible.
const Label::Format& fallbackFormat() {
  static const Label::Format format = engine::makeTextFormat("", 16, 0x333333);
  return format;
}

}  // namespace

Label::Label(std::string text) : text_(std::move(text)) {
  touchesEmptyArea_ = false;
}

Label::~Label() = default;

void Label::setText(std::string text) {
  if (text_ == text) return;
  text_ = std::move(text);
  invalidate(INVALIDATE_DATA);
}

void Label::setHtml(bool html) {
  if (html_ == html) return;
  html_ = html;
  invalidate(INVALIDATE_DATA);
}

void Label::setTextFormat(Format format) {
  if (!writeLook(format_, std::move(format))) return;
  invalidate(INVALIDATE_STYLES);
}

void Label::setStyleSheet(std::shared_ptr<const engine::StyleSheet> sheet) {
  styleSheet_ = std::move(sheet);
  invalidate(INVALIDATE_STYLES);
}

void Label::setWordWrap(bool wrap) {
  if (wordWrap_ == wrap) return;
  wordWrap_ = wrap;
  invalidate(INVALIDATE_LAYOUT);
}

const Label::Format& Label::effectiveFormat() const {
  return format_ ? format_.get() : fallbackFormat();
}

engine::FontRegistry* Label::fonts() const {
  if (fonts_) return fonts_;
  Kit* k = kit();
  return k ? k->fonts() : nullptr;
}

float Label::measureWidth(std::string_view text) const {
  engine::FontRegistry* f = fonts();
  return f ? static_cast<float>(f->measure(*effectiveFormat(), text)) : 0.f;
}

float Label::lineHeight() const {
  engine::FontRegistry* f = fonts();
  if (!f) return 0;
  const engine::TextFormat& format = *effectiveFormat();
  return static_cast<float>(f->ascent(format) + f->descent(format));
}

void Label::draw() {
  if (!field_) {
    engine::FontRegistry* f = fonts();
    // Off the stage there is nothing to measure with; the label sizes itself once on.
    if (!f) {
      autoSize(0, 0);
      return;
    }
    fonts_ = f;
    auto field = std::make_unique<engine::TextField>(*f, effectiveFormat());
    field->setTouchable(false);
    field_ = &addChild(std::move(field));
  }
  field_->setFormat(effectiveFormat());
  field_->setStyleSheet(styleSheet_);
  field_->setWordWrap(wordWrap_ && explicitWidth());
  field_->setWidth(wordWrap_ && explicitWidth() ? *explicitWidth() : 0);
  if (html_)
    field_->setHtmlText(text_);
  else
    field_->setText(text_);
  if (text_.empty()) {
    autoSize(0, 0);
    return;
  }
  autoSize(std::ceil(field_->width()), std::ceil(field_->height()));
}

}  // namespace kit
