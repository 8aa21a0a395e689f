#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/text/TextFormat.h"
#include "kit/Control.h"

namespace engine {
class FontRegistry;
class StyleSheet;
class TextField;
}  // namespace engine

namespace kit {

// Text in one text format: plain, or HTML read through a style sheet; one line, or
// wrapped at the width its owner gives it. Measures itself from the laid-out text, set
// in the fonts of its stage's kit by the engine's text field.
class Label : public Control {
 public:
  // Formats are shared: a change to one shows in every label using it from the next frame.
  using Format = engine::TextFormatPtr;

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
  // The room the label may take, whatever its text: a line wider than `maxWidth` wraps
  // there (a word wider than it breaks between characters), and text taller than
  // `maxHeight` is cut off at it. None: no bound.
  void setMaxWidth(std::optional<float> width);
  void setMaxHeight(std::optional<float> height);

  // The width `text` would take on one line in this label's format.
  float measureWidth(std::string_view text) const;
  // The height of one line in this label's format.
  float lineHeight() const;

 protected:
  std::string accessibleText() const override;
  std::optional<platform::AccessibleRole> defaultAccessibleRole() const override {
    return platform::AccessibleRole::Label;
  }
  void draw() override;

 private:
  const Format& effectiveFormat() const;
  engine::FontRegistry* fonts() const;

  std::string text_;
  bool html_ = false;
  bool wordWrap_ = false;
  std::optional<float> maxWidth_;
  std::optional<float> maxHeight_;
  Format format_;
  std::shared_ptr<const engine::StyleSheet> styleSheet_;
  engine::TextField* field_ = nullptr;
  engine::FontRegistry* fonts_ = nullptr;
};

}  // namespace kit
