/*
 * Keeps a skin, an icon and a label format per state and lays the chosen ones out around a single
 * label. A changed setting marks the button stale; draw() later picks the parts for the current
 * state through fallback(), measures icon and label, settles the size, then fits the skin and
 * places the rest. Touches and navigation keys both end in trigger(), which flips a toggle before
 * it runs the callback.
 */
#include "kit/Button.h"

#include <algorithm>
#include <cmath>

#include "engine/Touch.h"
#include "engine/TouchEvent.h"
#include "kit/AccessibleText.h"
#include "kit/Notify.h"

namespace kit {

namespace {

// The enum value is the array index, so STATE_COUNT has to match the number of ButtonState values.
std::size_t at(ButtonState s) {
  return static_cast<std::size_t>(s);
}

bool isSelectedState(ButtonState s) {
  return s == ButtonState::SelectedUp || s == ButtonState::SelectedDown || s == ButtonState::SelectedHover ||
         s == ButtonState::SelectedDisabled;
}

ButtonState unselected(ButtonState s) {
  switch (s) {
    case ButtonState::SelectedUp:
      return ButtonState::Up;
    case ButtonState::SelectedDown:
      return ButtonState::Down;
    case ButtonState::SelectedHover:
      return ButtonState::Hover;
    case ButtonState::SelectedDisabled:
      return ButtonState::Disabled;
    default:
      return s;
  }
}

// The order in which a state looks for a part it lacks.
template <class T>
T fallback(const std::array<Look<T>, Button::STATE_COUNT>& slot, ButtonState s) {
  if (slot[at(s)].get()) return slot[at(s)];
  // A look without a hover part of its own shows the pointer over the button with its
  // pressed part, so a desktop user sees what is under the pointer.
  if (s == ButtonState::Hover && slot[at(ButtonState::Down)].get()) return slot[at(ButtonState::Down)];
  // SelectedHover tries SelectedUp, then Hover, then Up; it does not reach Down, because the
  // pressed part stands in for plain Hover only. The last resort is the Up slot even when that is
  // empty, so callers must expect null.
  if (isSelectedState(s) && slot[at(ButtonState::SelectedUp)].get()) return slot[at(ButtonState::SelectedUp)];
  if (slot[at(unselected(s))].get()) return slot[at(unselected(s))];
  return slot[at(ButtonState::Up)];
}

}  // namespace

Button::Button(std::string label) : labelText_(std::move(label)) {
  label_ = &addChild(std::make_unique<Label>());
  // An untouchable label lets a touch fall to the button itself, which then gets onTouch.
  label_->setTouchable(false);
}

Button::~Button() = default;

void Button::initialize() {}

// The text reaches the label control only in draw(); until then that control still holds the old
// one.
void Button::setLabel(std::string text) {
  if (labelText_ == text) return;
  labelText_ = std::move(text);
  invalidate(INVALIDATE_DATA);
}

void Button::setLabelHtml(bool html) {
  if (labelHtml_ == html) return;
  labelHtml_ = html;
  invalidate(INVALIDATE_DATA);
}

void Button::setLabelWordWrap(bool wrap) {
  label_->setWordWrap(wrap);
  invalidate(INVALIDATE_LAYOUT);
}

bool Button::setPart(Slot& slot, ButtonState state, std::unique_ptr<engine::DisplayObject> part,
                     bool underLabel) {
  // The part stays owned by this call unless the callback takes it, so one that was not taken is
  // destroyed on return.
  const bool written = changeLook(slot[at(state)], [&](engine::DisplayObject*& current) {
    if (current) removeChild(*current);
    current = nullptr;
    if (part) {
      part->setTouchable(false);
      // Taking the label's own index pushes the label up by one: with two skins below a label at
      // 2, the icon lands at 2 and the label moves to 3.
      current = &addChildAt(std::move(part), underLabel ? childIndex(*label_).value_or(numChildren()) : 0);
    }
  });
  if (written) invalidate(INVALIDATE_STYLES);
  return written;
}

void Button::setSkin(ButtonState state, std::unique_ptr<engine::DisplayObject> skin) {
  // A skin's natural size is where the button's measuring starts; the skin is then
  // fitted to the button.
  std::optional<engine::Size> natural;
  // Read before the move below empties the pointer, and before draw() sets the skin's width and
  // height to the button's.
  if (skin) {
    validateIfControl(*skin);
    natural = engine::Size{skin->width(), skin->height()};
  }
  // Skins stay at the back, under icons and the label.
  if (setPart(skins_, state, std::move(skin), false) && natural) skinSizes_[at(state)] = *natural;
}

void Button::setIcon(ButtonState state, std::unique_ptr<engine::DisplayObject> icon) {
  setPart(icons_, state, std::move(icon), true);
}

void Button::clearSkins() {
  for (std::size_t i = 0; i < STATE_COUNT; ++i) setSkin(static_cast<ButtonState>(i), nullptr);
}

void Button::setLabelFormat(ButtonState state, Label::Format format) {
  if (!writeLook(formats_[at(state)], std::move(format))) return;
  invalidate(INVALIDATE_STYLES);
}

engine::DisplayObject* Button::skinFor(ButtonState state) const {
  return fallback(skins_, state);
}
engine::DisplayObject* Button::iconFor(ButtonState state) const {
  return fallback(icons_, state);
}
Label::Format Button::labelFormatFor(ButtonState state) const {
  return fallback(formats_, state);
}

void Button::setHorizontalAlign(HorizontalAlign a) {
  if (!writeLook(hAlign_, a)) return;
  invalidate(INVALIDATE_LAYOUT);
}

void Button::setVerticalAlign(VerticalAlign a) {
  if (!writeLook(vAlign_, a)) return;
  invalidate(INVALIDATE_LAYOUT);
}

void Button::setIconPosition(IconPosition p) {
  if (!writeLook(iconPosition_, p)) return;
  invalidate(INVALIDATE_LAYOUT);
}

void Button::setGap(float gap) {
  if (!writeLook(gap_, gap)) return;
  invalidate(INVALIDATE_LAYOUT);
}

void Button::setLabelHeight(std::optional<float> height) {
  if (!writeLook(labelHeight_, height)) return;
  invalidate(INVALIDATE_LAYOUT);
}

void Button::setSelected(bool selected) {
  if (selected_ == selected) return;
  selected_ = selected;
  invalidate(INVALIDATE_SELECTED);
  // Called last, with the new selection already stored, and for changes made by code as well as by
  // a tap.
  if (onSelectionChange) onSelectionChange();
}

void Button::setHovered(bool hovered) {
  if (hovered_ == hovered) return;
  hovered_ = hovered;
  invalidate(INVALIDATE_STATE);
}

void Button::setEnabled(bool enabled) {
  // Let go first: onTouch() ignores a disabled button, so the end of the touch would not clear
  // down_ and the button would look pressed when enabled again.
  if (!enabled) setDown(false);
  Control::setEnabled(enabled);
}

// Disabled wins over pressed, and pressed over hovered: a selected button that is both pressed and
// hovered reports SelectedDown.
ButtonState Button::state() const {
  if (!enabled()) return selected_ ? ButtonState::SelectedDisabled : ButtonState::Disabled;
  if (down_) return selected_ ? ButtonState::SelectedDown : ButtonState::Down;
  if (hovered_) return selected_ ? ButtonState::SelectedHover : ButtonState::Hover;
  return selected_ ? ButtonState::SelectedUp : ButtonState::Up;
}

void Button::setDown(bool down) {
  if (down_ == down) return;
  down_ = down;
  invalidate(INVALIDATE_STATE);
}

void Button::onTouch(engine::TouchEvent& event) {
  if (!enabled()) return;
  const engine::Touch& touch = event.touch();
  // Only a tap counts: a touch that turned into a drag (a list scrolling) lets go.
  const bool inside = localBounds().contains(touch.locationIn(*this)) && touch.isTap();
  switch (event.phase()) {
    case engine::TouchPhase::Began:
      setDown(true);
      break;
    case engine::TouchPhase::Moved:
      // Sliding off lifts the pressed look and sliding back restores it, as long as the touch
      // still counts as a tap.
      setDown(inside);
      break;
    case engine::TouchPhase::Ended:
      // Released before trigger(), because the callback may destroy the button and no member may
      // be used after that.
      setDown(false);
      if (inside) trigger();
      break;
  }
}

bool Button::handleNavigationKey(NavigationKey key) {
  if (!enabled() || (key != NavigationKey::Enter && key != NavigationKey::Space)) return false;
  // A key never sets down_, so the pressed look does not show. Nothing of the button is read after
  // this call.
  trigger();
  return true;
}

std::string Button::accessibleText() const {
  // Reads the stored text rather than the label control, so the name is right even before the next
  // draw().
  return accessibleTextOf(labelText_, labelHtml_);
}

void Button::trigger() {
  // Taken before the selection flips, because onSelectionChange may already dispose of the button.
  // The flip comes first so that onTriggered sees the new selection.
  const Handle alive = handle();
  if (toggle_) setSelected(!selected_);
  // A callback may dispose of the button (a back button that closes its screen):
  // nothing of the button is touched after it.
  if (alive) notify(onTriggered);
}

void Button::setMaxWidth(std::optional<float> width) {
  if (maxWidth_ == width) return;
  maxWidth_ = width;
  invalidate(INVALIDATE_LAYOUT);
}

void Button::draw() {
  const ButtonState s = state();
  engine::DisplayObject* skin = skinFor(s);
  engine::DisplayObject* icon = iconFor(s);
  for (engine::DisplayObject* p : skins_)
    if (p) p->setVisible(p == skin);
  for (engine::DisplayObject* p : icons_)
    if (p) p->setVisible(p == icon);

  label_->setText(labelText_);
  label_->setHtml(labelHtml_);
  // When no slot in the fallback order has a format, the label keeps the one it has.
  if (Label::Format f = labelFormatFor(s)) label_->setTextFormat(std::move(f));
  const bool hasLabel = !labelText_.empty();
  label_->setVisible(hasLabel);

  const Padding& pad = padding();
  engine::Size iconSize;
  if (icon) {
    validateIfControl(*icon);
    iconSize = {icon->width(), icon->height()};
  }
  // An icon on top takes no width from the label; beside it, an icon 16 wide with a gap of 4 takes
  // 20.
  const float iconRoom = icon && iconPosition_ != IconPosition::Top ? iconSize.width + gap_ : 0;
  if (label_->wordWrap() && explicitWidth()) {
    // A button 200 wide with padding 10 on each side and 20 of icon room wraps its label at 160.
    label_->setWidth(std::max(0.f, *explicitWidth() - pad.horizontal() - iconRoom));
  } else {
    // Drops a width set by an earlier draw, so the label measures its own text again.
    label_->clearExplicitWidth();
  }
  // Outside text (a name, an address) may hold a word of any length.
  const std::optional<float> room = explicitWidth() ? explicitWidth() : maxWidth_;
  // The floor of 1 keeps the limit positive when padding and icon use up all the room.
  label_->setMaxWidth(room ? std::optional<float>(std::max(1.f, *room - pad.horizontal() - iconRoom))
                           : std::nullopt);
  label_->setMaxHeight(explicitHeight() && iconPosition_ != IconPosition::Top
                           ? std::optional<float>(std::max(1.f, *explicitHeight() - pad.vertical()))
                           : std::nullopt);
  engine::Size labelSize;
  if (hasLabel) {
    // Must follow the text, format and limits set above, or the sizes read next would belong to
    // the old label.
    label_->validate();
    labelSize = {label_->actualWidth(), labelHeight_->value_or(label_->actualHeight())};
  }

  engine::Size content;
  // The gap counts only between two things, so an icon or a label alone is not pushed off centre.
  const float between = icon && hasLabel ? gap_.get() : 0;
  if (iconPosition_ == IconPosition::Top) {
    content = {std::max(iconSize.width, labelSize.width), iconSize.height + between + labelSize.height};
  } else {
    // An icon of 16 x 16, a gap of 4 and a label of 60 x 20 span 80 x 20 side by side, or 60 x 40
    // with the icon on top.
    content = {iconSize.width + between + labelSize.width, std::max(iconSize.height, labelSize.height)};
  }
  engine::Size skinSize;
  for (std::size_t i = 0; i < STATE_COUNT; ++i)
    if (skins_[i] == skin) skinSize = skinSizes_[i];
  // Explicit sizes override these measured ones, so the skin and the alignment below use the
  // settled size, not the measured one.
  autoSize(std::max(skinSize.width, content.width + pad.horizontal()),
           std::max(skinSize.height, content.height + pad.vertical()));
  const float w = actualWidth(), h = actualHeight();
  if (skin) {
    skin->setPosition(0, 0);
    skin->setWidth(w);
    skin->setHeight(h);
  }

  // Content 80 wide, centred in a button 200 wide with padding 10 on each side, has 100 to spare
  // and starts at 10 + 50 = 60.
  const float left = pad.left + std::round(alignOffset(w - pad.horizontal(), content.width, hAlign_));
  const float top = pad.top + std::round(alignOffset(h - pad.vertical(), content.height, vAlign_));
  // Centres the text's real height in its box: with a label height of 30, a text 20 high and a box
  // top of 5, the label sits at 10.
  const auto labelY = [&](float boxTop, float boxHeight) {
    return std::round(boxTop + (boxHeight - label_->actualHeight()) / 2);
  };
  if (iconPosition_ == IconPosition::Top) {
    if (icon) icon->setPosition(std::round(left + (content.width - iconSize.width) / 2), top);
    label_->setPosition(std::round(left + (content.width - labelSize.width) / 2),
                        labelY(top + iconSize.height + between, labelSize.height));
  } else if (iconPosition_ == IconPosition::Left) {
    if (icon) icon->setPosition(left, std::round(top + (content.height - iconSize.height) / 2));
    // Without an icon both its width and the gap are 0, so the label starts at the left edge of
    // the content.
    label_->setPosition(left + iconSize.width + between,
                        labelY(top + (content.height - labelSize.height) / 2, labelSize.height));
  } else {
    label_->setPosition(left, labelY(top + (content.height - labelSize.height) / 2, labelSize.height));
    if (icon)
      icon->setPosition(left + labelSize.width + between,
                        std::round(top + (content.height - iconSize.height) / 2));
  }
}

}  // namespace kit
