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
  if (!texture_) return;
  const float a = parentAlpha * alpha();
  const Slices<9> s = nineSlice(texture_->width(), texture_->height(), centre_, width_, height_);
  for (std::size_t i = 0; i < s.count; ++i)
    support.drawTextureRegion(*texture_, s.pieces[i].source, s.pieces[i].dest, a, style_);
}

}  // namespace engine
