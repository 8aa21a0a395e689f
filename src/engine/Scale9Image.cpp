/*
 * Holds a size and a centre rectangle, from which render cuts the texture into a grid anew at each
 * call.
 */
#include "engine/Scale9Image.h"

#include "engine/SliceGeometry.h"
#include "engine/Texture.h"

namespace engine {

Scale9Image::Scale9Image(const Texture* texture, Rect centre)
    : texture_(texture),
      centre_(centre),
      width_(texture ? texture->width() : 0),
      height_(texture ? texture->height() : 0) {}

void Scale9Image::setSize(float width, float height) {
  // Setting the size it already has returns before invalidate, so repeated calls cost nothing
  // more.
  if (width_ == width && height_ == height) return;
  width_ = width;
  height_ = height;
  invalidate();
}

void Scale9Image::setWidth(float w) {
  setSize(scaleX() != 0 ? w / scaleX() : 0, height_);
}
void Scale9Image::setHeight(float h) {
  setSize(width_, scaleY() != 0 ? h / scaleY() : 0);
}

void Scale9Image::setSmoothing(bool smoothing) {
  style_.smoothing = smoothing;
  invalidate();
}

void Scale9Image::render(RenderSupport& support, float parentAlpha) {
  // A null texture is allowed: the size then starts at 0 by 0 and nothing is drawn, even after
  // setSize.
  if (!texture_) return;
  support.drawTextureGrid(*texture_,
                          nineSlice(texture_->width(), texture_->height(), centre_, width_, height_),
                          parentAlpha * alpha(), style_);
}

}  // namespace engine
