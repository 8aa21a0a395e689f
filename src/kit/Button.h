#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "kit/Control.h"
#include "kit/Label.h"

namespace kit {

enum class ButtonState {
  Up,
  Down,
  Hover,
  Disabled,
  SelectedUp,
  SelectedDown,
  SelectedHover,
  SelectedDisabled
};
enum class IconPosition { Left, Right, Top };

// A button: a skin per state, an icon per state, and a label (plain or HTML) with a
// format per state. Skins, icons and formats fall back: a selected state without its
// own takes the selected up one, then the plain one of the same touch state, then up;
// hover without its own takes the pressed one.
// A tap that ends inside triggers it; a toggle button also flips its selection then.
class Button : public Control {
 public:
  static constexpr std::size_t STATE_COUNT = 8;

  explicit Button(std::string label = "");
  ~Button() override;

  const std::string& label() const { return labelText_; }
  void setLabel(std::string text);
  void setLabelHtml(bool html);
  void setLabelWordWrap(bool wrap);
  // The widest the button may grow: a longer label wraps inside it. A button given its
  // width (a list row) keeps its label inside that width, and inside its height, anyway.
  void setMaxWidth(std::optional<float> width);

  void setSkin(ButtonState state, std::unique_ptr<engine::DisplayObject> skin);
  // Takes away every state's skin or icon (a named look over the stock one that has
  // none, or only one state's).
  void clearSkins();
  void setIcon(ButtonState state, std::unique_ptr<engine::DisplayObject> icon);
  void setLabelFormat(ButtonState state, Label::Format format);
  // Shorthands for the plain, pressed and selected looks.
  void setDefaultSkin(std::unique_ptr<engine::DisplayObject> s) { setSkin(ButtonState::Up, std::move(s)); }
  void setDownSkin(std::unique_ptr<engine::DisplayObject> s) { setSkin(ButtonState::Down, std::move(s)); }
  void setDefaultIcon(std::unique_ptr<engine::DisplayObject> i) { setIcon(ButtonState::Up, std::move(i)); }
  void setDownIcon(std::unique_ptr<engine::DisplayObject> i) { setIcon(ButtonState::Down, std::move(i)); }
  void setDefaultLabelFormat(Label::Format f) { setLabelFormat(ButtonState::Up, std::move(f)); }
  void setSelectedLabelFormat(Label::Format f) { setLabelFormat(ButtonState::SelectedUp, std::move(f)); }

  engine::DisplayObject* skinFor(ButtonState state) const;
  engine::DisplayObject* iconFor(ButtonState state) const;
  Label::Format labelFormatFor(ButtonState state) const;
  // The skin, icon and label shown now.
  engine::DisplayObject* currentSkin() const { return skinFor(state()); }
  engine::DisplayObject* currentIcon() const { return iconFor(state()); }
  Label& labelControl() const { return *label_; }

  HorizontalAlign horizontalAlign() const { return hAlign_; }
  void setHorizontalAlign(HorizontalAlign a);
  VerticalAlign verticalAlign() const { return vAlign_; }
  void setVerticalAlign(VerticalAlign a);
  IconPosition iconPosition() const { return iconPosition_; }
  void setIconPosition(IconPosition p);
  float gap() const { return gap_; }
  void setGap(float gap);
  // A label box of fixed height (the text is centred in it); none measures the text.
  void setLabelHeight(std::optional<float> height);
  const std::optional<float>& labelHeight() const { return labelHeight_; }

  bool isSelected() const { return selected_; }
  void setSelected(bool selected);
  bool isToggle() const { return toggle_; }
  void setToggle(bool toggle) { toggle_ = toggle; }
  // The engine reports no pointer hover; a host with a mouse may set it.
  void setHovered(bool hovered);
  void setEnabled(bool enabled) override;
  bool isDown() const { return down_; }
  ButtonState state() const;

  std::function<void()> onTriggered;
  std::function<void()> onSelectionChange;

  void onTouch(engine::TouchEvent& event) override;

  // Enter and Space trigger the button as a tap would.
  bool isFocusable() const override { return enabled(); }
  bool handleNavigationKey(NavigationKey key) override;

 protected:
  std::optional<platform::AccessibleRole> defaultAccessibleRole() const override {
    return isToggle() ? platform::AccessibleRole::ToggleButton : platform::AccessibleRole::PushButton;
  }
  // The label as plain text on one line.
  std::string accessibleText() const override;
  void initialize() override;
  void draw() override;
  // A tap that ended inside; the default tells onTriggered and flips a toggle.
  virtual void trigger();

 private:
  using Slot = std::array<Look<engine::DisplayObject*>, STATE_COUNT>;
  engine::DisplayObject* pick(const Slot& slot, ButtonState state) const;
  // Puts a part at the back, or just under the label; whether the layer may write it.
  bool setPart(Slot& slot, ButtonState state, std::unique_ptr<engine::DisplayObject> part, bool underLabel);
  void setDown(bool down);

  std::string labelText_;
  bool labelHtml_ = false;
  Slot skins_{};
  std::array<engine::Size, STATE_COUNT> skinSizes_{};
  Slot icons_{};
  std::array<Look<Label::Format>, STATE_COUNT> formats_{};
  Label* label_ = nullptr;
  Look<HorizontalAlign> hAlign_{HorizontalAlign::Center};
  Look<VerticalAlign> vAlign_{VerticalAlign::Middle};
  Look<IconPosition> iconPosition_{IconPosition::Left};
  Look<float> gap_{0};
  Look<std::optional<float>> labelHeight_;
  std::optional<float> maxWidth_;
  bool selected_ = false;
  bool toggle_ = false;
  bool hovered_ = false;
  bool down_ = false;
};

}  // namespace kit
