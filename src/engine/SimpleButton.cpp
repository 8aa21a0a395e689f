/*
 * Shows one of two textures and turns touches into a press state and a trigger. onTouch() changes
 * the state through setDownState(), which invalidates only on a real change, and render() picks
 * the texture from it.
 */
#include "engine/SimpleButton.h"

#include "engine/Texture.h"
#include "engine/TouchEvent.h"

namespace engine {

SimpleButton::SimpleButton(const Texture* up, const Texture* down) : up_(up), down_(down) {}

void SimpleButton::setUpTexture(const Texture* up) {
  if (up_ == up) return;
  up_ = up;
  invalidate();
}

void SimpleButton::setDownTexture(const Texture* down) {
  if (down_ == down) return;
  down_ = down;
  invalidate();
}

// Disabling during a press also lifts the button, since onTouch() then ignores the Ended that
// would have done it.
void SimpleButton::setEnabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled) setDownState(false);
}

void SimpleButton::setDownState(bool down) {
  if (down_state_ == down) return;
  down_state_ = down;
  invalidate();
}

Rect SimpleButton::localBounds() const {
  return up_ ? Rect{0, 0, up_->width(), up_->height()} : Rect{};
}

void SimpleButton::render(RenderSupport& support, float parentAlpha) {
  const Texture* shown = down_state_ && down_ ? down_ : up_;
  if (!shown) return;
  support.drawTexture(*shown, Rect{0, 0, shown->width(), shown->height()}, parentAlpha * alpha());
}

void SimpleButton::onTouch(TouchEvent& event) {
  if (!enabled_ || event.currentTarget() != this) return;
  // The up texture's bounds decide, even while a down texture of another size shows.
  const bool inside = localBounds().contains(event.location());
  switch (event.phase()) {
    case TouchPhase::Began:
      setDownState(true);
      break;
    case TouchPhase::Moved:
      setDownState(inside);
      break;
    case TouchPhase::Ended:
      setDownState(false);
      // The callback may dispose of the button: nothing of it is touched afterwards.
      if (inside && !event.touch().cancelled() && onTriggered) {
        // Calling a copy keeps the function alive if it destroys the button or reassigns
        // onTriggered.
        auto callback = onTriggered;
        callback();
      }
      break;
  }
}

}  // namespace engine
