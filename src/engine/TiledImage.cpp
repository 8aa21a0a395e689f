#include "engine/TiledImage.h"

#include <algorithm>

#include "engine/Texture.h"

namespace engine {

TiledImage::TiledImage(const Texture* texture, float width, float height, float textureScale)
    : texture_(texture), width_(width), height_(height), textureScale_(textureScale) {}

void TiledImage::setSize(float width, float height) {
  if (width_ == width && height_ == height) return;
  width_ = width;
  height_ = height;
  invalidate();
}

void TiledImage::setWidth(float w) {
  setSize(scaleX() != 0 ? w / scaleX() : 0, height_);
}
void TiledImage::setHeight(float h) {
  setSize(width_, scaleY() != 0 ? h / scaleY() : 0);
}

void TiledImage::setTextureScale(float scale) {
  if (textureScale_ == scale) return;
  textureScale_ = scale;
  invalidate();
}

void TiledImage::setSmoothing(bool smoothing) {
  style_.smoothing = smoothing;
  invalidate();
}

void TiledImage::render(RenderSupport& support, float parentAlpha) {
  if (!texture_ || textureScale_ <= 0 || width_ <= 0 || height_ <= 0) return;
  const float a = parentAlpha * alpha();
  const float tw = texture_->width();
  const float th = texture_->height();
  // Repeating a one-pixel-wide (or -high) strip is the same picture as stretching it, in
  // one draw instead of one per pixel column: the header strips are made this way.
  const float stepX = tw <= 1 ? width_ : tw * textureScale_;
  const float stepY = th <= 1 ? height_ : th * textureScale_;
  for (float y = 0; y < height_; y += stepY) {
    const float h = std::min(stepY, height_ - y);
    for (float x = 0; x < width_; x += stepX) {
      const float w = std::min(stepX, width_ - x);
      const Rect source{0, 0, tw <= 1 ? tw : w / textureScale_, th <= 1 ? th : h / textureScale_};
      support.drawTextureRegion(*texture_, source, Rect{x, y, w, h}, a, style_);
    }
  }
}

}  // namespace engine
