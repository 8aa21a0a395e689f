#include "engine/text/TextField.h"

#include <algorithm>
#include <cmath>

#include "engine/RenderSupport.h"
#include "engine/text/RichText.h"

namespace engine {

namespace {
const StyleSheet& noStyles() {
  static const StyleSheet empty;
  return empty;
}
}  // namespace

TextField::TextField(FontRegistry& fonts, TextFormatPtr format)
    : format_(format ? std::move(format) : std::make_shared<TextFormat>()), cache_(fonts) {}

TextField::~TextField() = default;

void TextField::setText(std::string text) {
  if (!html_ && text == text_) return;
  text_ = std::move(text);
  html_ = false;
  parsed_.reset();
  invalidate();
}

void TextField::setHtmlText(std::string html) {
  if (html_ && html == text_) return;
  text_ = std::move(html);
  html_ = true;
  parsed_.reset();
  invalidate();
}

void TextField::setFormat(TextFormatPtr format) {
  format_ = format ? std::move(format) : std::make_shared<TextFormat>();
  parsed_.reset();
  invalidate();
}

void TextField::setStyleSheet(std::shared_ptr<const StyleSheet> sheet) {
  styleSheet_ = std::move(sheet);
  parsed_.reset();
  invalidate();
}

void TextField::setWordWrap(bool wrap) {
  if (wordWrap_ == wrap) return;
  wordWrap_ = wrap;
  invalidate();
}

void TextField::setWidth(float width) {
  const int w = width > 0 && std::isfinite(width)
                    ? static_cast<int>(std::lround(width / std::max(scaleX(), 1e-6f)))
                    : 0;
  if (w == boxWidth_) return;
  boxWidth_ = w;
  invalidate();
}

void TextField::setHeight(float height) {
  const int h = height > 0 && std::isfinite(height)
                    ? static_cast<int>(std::lround(height / std::max(scaleY(), 1e-6f)))
                    : 0;
  if (h == boxHeight_) return;
  boxHeight_ = h;
  invalidate();
}

const StyledText& TextField::styled() const {
  if (!html_) {
    // Rebuilt each time so a shared format's new values are seen; the cache compares.
    if (plain_.paragraphs.size() != 1 || plain_.paragraphs[0].runs.size() != 1 ||
        plain_.paragraphs[0].runs[0].text != text_ || plain_.paragraphs[0].runs[0].format != format_) {
      plain_ = StyledText::plain(text_, format_);
    }
    return plain_;
  }
  const StyleSheet& sheet = styleSheet_ ? *styleSheet_ : noStyles();
  if (!parsed_ || !(parsed_->base == *format_) || parsed_->sheet != &sheet ||
      parsed_->sheetRevision != sheet.revision()) {
    parsed_ = Parsed{RichText::parse(text_, sheet, *format_), *format_, &sheet, sheet.revision()};
  }
  return parsed_->text;
}

TextLayoutOptions TextField::options() const {
  return {boxWidth_, wordWrap_ && boxWidth_ > 0};
}

float TextField::textWidth() const {
  return static_cast<float>(cache_.layout(styled(), options()).measuredWidth());
}

float TextField::textHeight() const {
  return static_cast<float>(cache_.layout(styled(), options()).measuredHeight());
}

Rect TextField::localBounds() const {
  const TextLayout& layout = cache_.layout(styled(), options());
  const int w = boxWidth_ > 0 ? boxWidth_ : layout.measuredWidth();
  const int h = boxHeight_ > 0 ? boxHeight_ : layout.measuredHeight();
  return Rect{0, 0, static_cast<float>(w), static_cast<float>(h)};
}

const Texture* TextField::texture() {
  const Bitmap& bitmap = cache_.render(styled(), options());
  if (cache_.revision() != textureRevision_) {
    textureRevision_ = cache_.revision();
    texture_ = bitmap.empty() ? nullptr : Texture::fromBitmap(bitmap);
  }
  return texture_.get();
}

void TextField::render(RenderSupport& support, float parentAlpha) {
  const Texture* t = texture();
  if (!t) return;
  const float w = t->width();
  const float h = boxHeight_ > 0 ? std::min<float>(static_cast<float>(boxHeight_), t->height()) : t->height();
  support.drawTextureRegion(*t, Rect{0, 0, w, h}, Rect{0, 0, w, h}, parentAlpha * alpha());
}

}  // namespace engine
