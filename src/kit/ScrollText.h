#pragma once

#include <memory>
#include <string>

#include "kit/Label.h"
#include "kit/ScrollContainer.h"

namespace kit {

// Rich text (HTML read with a style sheet over a base format) wrapped to the view's
// width inside padding, scrolling vertically when taller than the view.
class ScrollText : public ScrollContainer {
 public:
  ScrollText();

  const std::string& text() const { return label_->text(); }
  void setText(std::string text);
  void setHtml(bool html) { label_->setHtml(html); }
  void setTextFormat(Label::Format format);
  const Label::Format& textFormat() const { return format_; }
  void setStyleSheet(std::shared_ptr<const engine::StyleSheet> sheet) {
    label_->setStyleSheet(std::move(sheet));
  }
  Label& labelControl() const { return *label_; }

 protected:
  engine::Size layoutContent(engine::Size view) override;

 private:
  Label* label_;
  Look<Label::Format> format_;
};

}  // namespace kit
