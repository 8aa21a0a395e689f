#pragma once

#include <functional>
#include <memory>
#include <string>

#include "kit/BackgroundSkin.h"
#include "kit/Control.h"
#include "kit/FocusTarget.h"
#include "kit/Label.h"
#include "kit/TextEditModel.h"
#include "platform/Timer.h"

namespace engine {
class Quad;
}

namespace kit {

// A one-line text field. A tap gives it the keyboard focus; typed text (UTF-8 from the
// platform's text input) goes in at the caret, and the editing keys move the caret and
// delete by whole characters. The prompt shows, in its own format, while the text is
// empty. Text longer than the field scrolls so the caret stays in view.
class TextInput : public Control, public FocusTarget {
 public:
  static constexpr std::uint32_t CARET_RGB = 0x222222;

  TextInput();
  ~TextInput() override;

  const std::string& text() const { return model_.text(); }
  // False (nothing changes) for text that is not valid one-line UTF-8.
  bool setText(std::string_view text);
  const std::string& prompt() const { return prompt_; }
  void setPrompt(std::string prompt);
  void setTextFormat(Label::Format format);
  void setPromptFormat(Label::Format format);
  void setBackgroundSkin(std::unique_ptr<engine::DisplayObject> skin);
  void setBackgroundFocusedSkin(std::unique_ptr<engine::DisplayObject> skin);
  void setCaretColor(std::uint32_t rgb);
  const Label::Format& textFormat() const { return textFormat_; }
  const Label::Format& promptFormat() const { return promptFormat_; }
  engine::DisplayObject* backgroundSkin() const { return background_->get(); }
  engine::DisplayObject* backgroundFocusedSkin() const { return focusedBackground_->get(); }
  std::uint32_t caretColor() const { return caretColor_; }
  bool isEditable = true;

  bool hasFocus() const { return focused_; }
  void setFocus();
  void clearFocus();
  const TextEditModel& model() const { return model_; }
  // Where the caret is drawn, in the field's space.
  engine::Rect caretBounds() const;
  bool caretVisible() const;

  std::function<void()> onChange;
  std::function<void()> onEnter;
  std::function<void(bool focused)> onFocusChange;

  void focusChanged(bool focused) override;
  void typeText(std::string_view utf8) override;
  bool pressKey(std::int32_t key) override;
  void onTouch(engine::TouchEvent& event) override;
  void onRemovedFromStage() override;

  // Tab reaches the field and leaves it; its editing keys stay its own.
  bool isFocusable() const override { return enabled() && isEditable; }
  void focusEntered() override { setFocus(); }
  void focusLeft() override { clearFocus(); }

 protected:
  std::optional<platform::AccessibleRole> defaultAccessibleRole() const override {
    return platform::AccessibleRole::Entry;
  }
  std::string accessibleText() const override { return prompt_; }
  void draw() override;

 private:
  void edited();
  // The caret goes to the character boundary nearest a point of the field.
  void placeCaretAt(float localX);
  void restartBlink();

  TextEditModel model_;
  std::string prompt_;
  Label* textLabel_;
  Label* promptLabel_;
  engine::Quad* caret_;
  Look<std::uint32_t> caretColor_{CARET_RGB};
  engine::DisplayObjectContainer* clip_;
  Look<BackgroundSkin> background_;
  Look<BackgroundSkin> focusedBackground_;
  bool focused_ = false;
  bool blinkOn_ = true;
  float scroll_ = 0;
  Look<Label::Format> textFormat_, promptFormat_;
  platform::Timer blink_;
};

}  // namespace kit
