/*
 * Keeps a target size apart from the texture and works out the three slices at each render, so the
 * setters only store values and invalidate.
 */
#include "engine/Scale3Image.h"

#include "engine/SliceGeometry.h"
#include "engine/Texture.h"

namespace engine {

Scale3Image::Scale3Image(const Texture* texture, float first, float second)
    : texture_(texture),
      first_(first),
      second_(second),
      width_(texture ? texture->width() : 0),
      height_(texture ? texture->height() : 0) {}

void Scale3Image::setSize(float width, float height) {
  if (width_ == width && height_ == height) return;
  width_ = width;
  height_ = height;
  invalidate();
}

void Scale3Image::setWidth(float w) {
  // The stored width is before scaling: 100 asked for at scaleX 2 stores 50, and a zero scale
  // stores 0 instead of dividing.
  setSize(scaleX() != 0 ? w / scaleX() : 0, height_);
}
void Scale3Image::setHeight(float h) {
  setSize(width_, scaleY() != 0 ? h / scaleY() : 0);
}

void Scale3Image::setSmoothing(bool smoothing) {
  style_.smoothing = smoothing;
  invalidate();
}

void Scale3Image::render(RenderSupport& support, float parentAlpha) {
  if (!texture_) return;
  support.drawTextureGrid(
      *texture_,
      threeSliceHorizontal(texture_->width(), texture_->height(), first_, second_, width_, height_),
      parentAlpha * alpha(), style_);
}

}  // namespace engine
