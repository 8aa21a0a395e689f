/*
 * Draws a texture it does not own, and asks for a new frame only when a setter really changes
 * something.
 */
#include "engine/Image.h"

#include "engine/Texture.h"

namespace engine {

Image::Image(const Texture* texture) : texture_(texture) {}

void Image::setTexture(const Texture* texture) {
  if (texture_ == texture) return;
  texture_ = texture;
  invalidate();
}

void Image::setSmoothing(bool smoothing) {
  if (style_.smoothing == smoothing) return;
  style_.smoothing = smoothing;
  invalidate();
}

void Image::setFlipX(bool flip) {
  if (style_.flipX == flip) return;
  style_.flipX = flip;
  invalidate();
}

// Without a texture the bounds are a default Rect, and render() draws nothing. Flipping leaves the
// bounds as they are.
Rect Image::localBounds() const {
  return texture_ ? Rect{0, 0, texture_->width(), texture_->height()} : Rect{};
}

void Image::render(RenderSupport& support, float parentAlpha) {
  if (!texture_) return;
  support.drawTexture(*texture_, localBounds(), parentAlpha * alpha(), style_);
}

}  // namespace engine
