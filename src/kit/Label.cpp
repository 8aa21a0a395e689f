/*
 * Lays text out in an engine text field and sizes the label to the result. The setters only store
 * a value and mark what is stale; draw then pushes the whole state into the field again, so the
 * order of setter calls makes no difference. The field is built by the first draw that finds a
 * font registry, and that registry is kept for later measuring.
 */
#include "kit/Label.h"

#include <cmath>

#include "engine/text/FontRegistry.h"
#include "engine/text/StyleSheet.h"
#include "engine/text/TextField.h"
#include "engine/text/TextFormat.h"
#include "kit/AccessibleText.h"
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
  if (format_ == format) return;
  format_ = std::move(format);
  invalidate(INVALIDATE_STYLES);
}

// Unlike the other setters this one does not compare, so setting the same sheet again still causes
// a redraw.
void Label::setStyleSheet(std::shared_ptr<const engine::StyleSheet> sheet) {
  styleSheet_ = std::move(sheet);
  invalidate(INVALIDATE_STYLES);
}

void Label::setMaxWidth(std::optional<float> width) {
  if (maxWidth_ == width) return;
  maxWidth_ = width;
  invalidate(INVALIDATE_LAYOUT);
}

void Label::setMaxHeight(std::optional<float> height) {
  if (maxHeight_ == height) return;
  maxHeight_ = height;
  invalidate(INVALIDATE_LAYOUT);
}

void Label::setWordWrap(bool wrap) {
  if (wordWrap_ == wrap) return;
  wordWrap_ = wrap;
  invalidate(INVALIDATE_LAYOUT);
}

const Label::Format& Label::effectiveFormat() const {
  return format_ ? format_ : fallbackFormat();
}

// The registry kept by draw comes first, so a label drawn once can still measure without a kit.
// Before that, and without a kit, this is null and both measuring methods answer 0.
engine::FontRegistry* Label::fonts() const {
  if (fonts_) return fonts_;
  Kit* k = kit();
  return k ? k->fonts() : nullptr;
}

// The text is measured as it stands: neither the HTML setting nor the style sheet plays a part.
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
  // Wrapping needs a width to wrap at; without an explicit one the text stays on one line even
  // when wordWrap_ is set.
  const bool wrapped = wordWrap_ && explicitWidth();
  field_->setWordWrap(wrapped);
  field_->setWidth(wrapped ? *explicitWidth() : 0);
  if (html_)
    field_->setHtmlText(text_);
  else
    field_->setText(text_);
  // The clip goes too, or a cut made for an earlier, taller text would stay on.
  if (text_.empty()) {
    setClipRect(std::nullopt);
    autoSize(0, 0);
    return;
  }
  if (maxWidth_ && !wrapped) {
    // On one line a word wider than any texture is cut off, so the line's width cannot
    // tell; the wrapped layout can: it is kept when it needs more lines.
    const float oneLine = field_->textHeight();
    const bool tooWide = field_->width() > *maxWidth_;
    field_->setWordWrap(true);
    // The bound is rounded down but kept at 1 or more: 100.6 lays out at 100, and 0.4 at 1.
    field_->setWidth(std::max(1.f, std::floor(*maxWidth_)));
    if (!tooWide && field_->textHeight() <= oneLine) {
      field_->setWordWrap(false);
      field_->setWidth(0);
    }
  }
  const float height = std::ceil(field_->height());
  // The rounded height is compared: a field 40.2 high counts as 41, which fits a bound of 41 but
  // is cut by one of 40.5.
  const bool cut = maxHeight_ && height > *maxHeight_;
  setClipRect(cut ? std::optional<engine::Rect>(engine::Rect{0, 0, std::ceil(field_->width()), *maxHeight_})
                  : std::nullopt);
  autoSize(std::ceil(field_->width()), cut ? *maxHeight_ : height);
}

std::string Label::accessibleText() const {
  return accessibleTextOf(text_, html_);
}

}  // namespace kit
