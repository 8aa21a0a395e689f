#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "kit/Control.h"

namespace engine {
class FontRegistry;
class StyleSheet;
struct TextFormat;
}  // namespace engine

namespace kit {

// Text in one text format: plain, or HTML read through a style sheet; one line, or
// wrapped at the width its owner gives it. Measures itself from the laid-out text,
// with the fonts of its stage's kit; the text is drawn again only when it, its format's
// values or the wrapping width changed.
class Label : public Control {
 public:
  using Format = std::shared_ptr<const engine::TextFormat>;

  explicit Label(std::string text = "");
  ~Label() override;

  const std::string& text() const { return text_; }
  void setText(std::string text);
  bool isHtml() const { return html_; }
  void setHtml(bool html);
  const Format& textFormat() const { return format_; }
  void setTextFormat(Format format);
  // The style sheet HTML is read with; null reads tags with the format alone.
  void setStyleSheet(std::shared_ptr<const engine::StyleSheet> sheet);
  bool wordWrap() const { return wordWrap_; }
  void setWordWrap(bool wrap);

  // The width `text` would take on one line in this label's format.
  float measureWidth(std::string_view text) const;
  // The height of one line in this label's format.
  float lineHeight() const;

 protected:
  void draw() override;

 private:
  struct Text;
  const Format& effectiveFormat() const;
  engine::FontRegistry* fonts() const;

  std::string text_;
  bool html_ = false;
  bool wordWrap_ = false;
  Format format_;
  std::shared_ptr<const engine::StyleSheet> styleSheet_;
  engine::DisplayObject* field_ = nullptr;
  std::unique_ptr<Text> text_state_;
};

}  // namespace kit
