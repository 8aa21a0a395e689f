/*
 * Draws a one-line text field and turns typing, keys and taps into edits of a text model. Text and
 * caret offset live in model_; the handlers change it and invalidate, and draw() then brings
 * labels, skins, scroll and caret into line. Focus is requested through Kit, and focused_ changes
 * only in focusChanged(). Look setters can be refused by a higher style layer, and then change
 * nothing. draw() sets scroll_, which placeCaretAt() uses to map a tap back to the text.
 */
#include "kit/TextInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Quad.h"
#include "engine/Touch.h"
#include "engine/TouchEvent.h"
#include "kit/Kit.h"
#include "platform/TimerQueue.h"

namespace kit {

namespace {

class Clip final : public engine::DisplayObjectContainer {};

// The caret blinks at the pace desktop fields use.
constexpr std::int64_t BLINK_MS = 530;

}  // namespace

// addChild() takes ownership, so the member pointers only refer to children. The caret is added
// after both labels. The quad starts in CARET_RGB, as caretColor_ does; keep the two equal,
// because setCaretColor() leaves the quad alone when the colour is unchanged.
TextInput::TextInput() {
  clip_ = &addChild(std::make_unique<Clip>());
  clip_->setTouchable(false);
  promptLabel_ = &clip_->addChild(std::make_unique<Label>());
  textLabel_ = &clip_->addChild(std::make_unique<Label>());
  caret_ = &clip_->addChild(std::make_unique<engine::Quad>(2.f, 1.f, engine::Color::fromRgb(CARET_RGB)));
  caret_->setVisible(false);
}

TextInput::~TextInput() = default;

bool TextInput::setText(std::string_view text) {
  // Setting the text it already has succeeds without moving the caret or calling onChange.
  if (text == model_.text()) return true;
  if (!model_.setText(text)) return false;
  edited();
  return true;
}

void TextInput::setPrompt(std::string prompt) {
  prompt_ = std::move(prompt);
  invalidate(INVALIDATE_DATA);
}

void TextInput::setTextFormat(Label::Format format) {
  if (!writeLook(textFormat_, std::move(format))) return;
  invalidate(INVALIDATE_STYLES);
}

void TextInput::setPromptFormat(Label::Format format) {
  if (!writeLook(promptFormat_, std::move(format))) return;
  invalidate(INVALIDATE_STYLES);
}

void TextInput::setBackgroundSkin(std::unique_ptr<engine::DisplayObject> skin) {
  // If the write is refused the lambda does not run, and the skin is destroyed with the parameter.
  if (!changeLook(background_, [&](BackgroundSkin& b) { b.set(*this, std::move(skin)); })) return;
  invalidate(INVALIDATE_STYLES);
}

void TextInput::setBackgroundFocusedSkin(std::unique_ptr<engine::DisplayObject> skin) {
  // Over the plain background, which it replaces while the field has the focus.
  if (!changeLook(focusedBackground_,
                  [&](BackgroundSkin& b) { b.set(*this, std::move(skin), background_->get() ? 1 : 0); }))
    return;
  invalidate(INVALIDATE_STYLES);
}

void TextInput::setCaretColor(std::uint32_t rgb) {
  if (writeLook(caretColor_, rgb)) caret_->setColor(engine::Color::fromRgb(rgb));
}

void TextInput::setFocus() {
  if (Kit* k = kit()) k->setFocus(this);
}

void TextInput::clearFocus() {
  Kit* k = kit();
  if (k && k->focus() == this) k->setFocus(nullptr);
}

void TextInput::focusChanged(bool focused) {
  // A repeated call stops here, so the caret does not jump to the end and onFocusChange runs once
  // per change.
  if (focused_ == focused) return;
  focused_ = focused;
  if (focused_) {
    model_.moveEnd();
    restartBlink();
  } else {
    blink_.cancel();
  }
  invalidate(INVALIDATE_STATE);
  if (onFocusChange) onFocusChange(focused_);
}

// Begins a new visible phase, so the caret shows right after an edit or a move. Without Kit or
// focus no timer is started.
void TextInput::restartBlink() {
  blinkOn_ = true;
  Kit* k = kit();
  if (!k || !focused_) return;
  blink_ = k->timers().repeat(BLINK_MS, [this] {
    blinkOn_ = !blinkOn_;
    invalidate(INVALIDATE_STATE);
  });
}

void TextInput::typeText(std::string_view utf8) {
  if (!isEditable || !enabled()) return;
  if (model_.insert(utf8)) edited();
}

// True means the key was used, even if nothing changed, such as backspace at the start of the
// text. A field that is not editable still moves its caret.
bool TextInput::pressKey(std::int32_t key) {
  if (!enabled()) return false;
  bool changed = false;
  switch (key) {
    case SDLK_BACKSPACE:
      changed = isEditable && model_.backspace();
      break;
    case SDLK_DELETE:
      changed = isEditable && model_.deleteForward();
      break;
    case SDLK_LEFT:
      model_.moveLeft();
      break;
    case SDLK_RIGHT:
      model_.moveRight();
      break;
    case SDLK_HOME:
      model_.moveHome();
      break;
    case SDLK_END:
      model_.moveEnd();
      break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      if (onEnter) onEnter();
      return true;
    default:
      return false;
  }
  restartBlink();
  invalidate(INVALIDATE_DATA);
  if (changed && onChange) onChange();
  return true;
}

void TextInput::edited() {
  restartBlink();
  invalidate(INVALIDATE_DATA);
  if (onChange) onChange();
}

void TextInput::onTouch(engine::TouchEvent& event) {
  if (!enabled()) return;
  if (event.phase() != engine::TouchPhase::Ended || !event.touch().isTap()) return;
  // Read before setFocus(), since gaining the focus changes focused_.
  const bool wasFocused = focused_;
  setFocus();
  // The first tap focuses with the caret at the end; a tap in a field being edited moves
  // the caret there.
  if (wasFocused && focused_) placeCaretAt(event.location().x);
}

void TextInput::placeCaretAt(float localX) {
  const std::string& text = model_.text();
  // Undoes the padding and scroll applied in draw(): with padding 10 and scroll 30, a tap at 50 is
  // at 70 in the text.
  const float x = localX - padding().left + scroll_;
  if (x <= 0) {
    model_.moveHome();
  } else {
    // Past the last whole character that fits, pick the nearer of its two edges.
    std::size_t at = 0;
    while (at < text.size()) {
      std::size_t next = at + 1;
      while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
      const float left = textLabel_->measureWidth(std::string_view(text).substr(0, at));
      const float right = textLabel_->measureWidth(std::string_view(text).substr(0, next));
      if (x < right) {
        // For a character spanning 20 to 30, a tap at 24 or 25 puts the caret before it, and one
        // at 26 after it.
        if (x - left > right - x) at = next;
        break;
      }
      at = next;
    }
    model_.setCaret(at);
  }
  restartBlink();
  invalidate(INVALIDATE_DATA);
}

void TextInput::onRemovedFromStage() {
  clearFocus();
}

engine::Rect TextInput::caretBounds() const {
  return {clip_->x() + caret_->x(), clip_->y() + caret_->y(), caret_->width(), caret_->height()};
}

bool TextInput::caretVisible() const {
  return caret_->visible();
}

void TextInput::draw() {
  if (textFormat_) textLabel_->setTextFormat(textFormat_);
  if (promptFormat_) promptLabel_->setTextFormat(promptFormat_);
  const bool empty = model_.text().empty();
  textLabel_->setText(model_.text());
  promptLabel_->setText(prompt_);
  promptLabel_->setVisible(empty);
  // Both labels are validated before their sizes are read below, since text and format may have
  // just changed.
  textLabel_->validate();
  promptLabel_->validate();
  const Padding& pad = padding();
  const float lineH = std::max(textLabel_->lineHeight(), textLabel_->actualHeight());
  const engine::Size natural = background_->naturalSize();
  autoSize(std::max(natural.width, std::max(textLabel_->actualWidth(), promptLabel_->actualWidth()) +
                                       pad.horizontal() + caret_->width()),
           std::max(natural.height, lineH + pad.vertical()));
  const float w = actualWidth(), h = actualHeight();
  background_->fit(w, h);
  focusedBackground_->fit(w, h);
  if (engine::DisplayObject* focusedSkin = focusedBackground_->get()) {
    focusedSkin->setVisible(focused_);
    if (background_->get()) background_->get()->setVisible(!focused_);
  }
  const float innerW = std::max(0.f, w - pad.horizontal());
  const float innerH = std::max(0.f, h - pad.vertical());
  clip_->setPosition(pad.left, pad.top);
  clip_->setClipRect(engine::Rect{0, 0, innerW, innerH + std::max(0.f, pad.bottom)});
  const float caretX = textLabel_->measureWidth(std::string_view(model_.text()).substr(0, model_.caret()));
  // Text longer than the field slides left so the caret stays in view; it slides back
  // only as far as the caret needs.
  const float least = std::max(0.f, caretX + caret_->width() - innerW);
  // With 100 units of room and a caret 2 wide, a caret at 150 makes least 52. Moving it to 80
  // keeps the scroll at 52; moving it to 30 lowers the scroll to 30. The inner max keeps the upper
  // limit from dropping below the lower one, which std::clamp requires.
  scroll_ = std::clamp(scroll_, least, std::max(least, caretX));
  const float scroll = scroll_;
  textLabel_->setPosition(-scroll, 0);
  promptLabel_->setPosition(0, 0);
  caret_->setSize(std::max(1.f, std::round(lineH / 16)), lineH);
  caret_->setPosition(std::round(caretX - scroll), 0);
  caret_->setVisible(focused_ && blinkOn_);
}

}  // namespace kit
