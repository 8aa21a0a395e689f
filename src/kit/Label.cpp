#include "kit/Label.h"

#include <cmath>

#include "engine/Image.h"
#include "engine/Texture.h"
#include "engine/text/FontRegistry.h"
#include "engine/text/RichText.h"
#include "engine/text/StyleSheet.h"
#include "engine/text/StyledText.h"
#include "engine/text/TextCache.h"
#include "engine/text/TextFormat.h"
#include "kit/Kit.h"

namespace kit {

namespace {

// What a label without a format uses: the first registered family, dark, legible.
const Label::Format& fallbackFormat() {
  static const Label::Format format = engine::makeTextFormat("", 16, 0x333333);
  return format;
}

const engine::StyleSheet& emptySheet() {
  static const engine::StyleSheet sheet;
  return sheet;
}

}  // namespace

struct Label::Text {
  explicit Text(engine::FontRegistry& f) : fonts(f), cache(f) {}
  engine::FontRegistry& fonts;
  engine::TextCache cache;
  std::unique_ptr<engine::Texture> texture;
  std::uint64_t revision = 0;
};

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
  return format_ ? format_ : fallbackFormat();
}

engine::FontRegistry* Label::fonts() const {
  if (text_state_) return &text_state_->fonts;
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
  if (!text_state_) {
    engine::FontRegistry* f = fonts();
    // Off the stage there is nothing to measure with; the label sizes itself once on.
    if (!f) {
      autoSize(0, 0);
      return;
    }
    text_state_ = std::make_unique<Text>(*f);
  }
  const Format& format = effectiveFormat();
  const engine::StyledText styled =
      html_ ? engine::RichText::parse(text_, styleSheet_ ? *styleSheet_ : emptySheet(), *format)
            : engine::StyledText::plain(text_, format);
  engine::TextLayoutOptions options;
  if (wordWrap_ && explicitWidth()) {
    options.width = static_cast<int>(std::floor(*explicitWidth()));
    options.wordWrap = true;
  }
  const engine::TextLayout& layout = text_state_->cache.layout(styled, options);
  const bool empty = text_.empty() || layout.measuredHeight() <= 0;
  if (empty) {
    if (field_) field_->setVisible(false);
    autoSize(0, text_.empty() ? 0 : static_cast<float>(layout.measuredHeight()));
    return;
  }
  const engine::Bitmap& bitmap = text_state_->cache.render(styled, options);
  if (!text_state_->texture || text_state_->revision != text_state_->cache.revision()) {
    text_state_->texture = engine::Texture::fromBitmap(bitmap);
    text_state_->revision = text_state_->cache.revision();
    if (field_) {
      static_cast<engine::Image*>(field_)->setTexture(text_state_->texture.get());
    } else {
      field_ = &addChild(std::make_unique<engine::Image>(text_state_->texture.get()));
    }
  }
  field_->setVisible(true);
  autoSize(static_cast<float>(layout.boxWidth()), static_cast<float>(layout.measuredHeight()));
}

}  // namespace kit
