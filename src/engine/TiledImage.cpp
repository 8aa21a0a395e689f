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
  // Each tile's edges are whole multiples of the step, so a tile's right edge is the very
  // value its neighbour starts at and the two meet on the stage without a gap.
  for (int row = 0; static_cast<float>(row) * stepY < height_; ++row) {
    const float top = static_cast<float>(row) * stepY;
    const float bottom = std::min(static_cast<float>(row + 1) * stepY, height_);
    for (int col = 0; static_cast<float>(col) * stepX < width_; ++col) {
      const float left = static_cast<float>(col) * stepX;
      const float right = std::min(static_cast<float>(col + 1) * stepX, width_);
      const Rect source{0, 0, tw <= 1 ? tw : (right - left) / textureScale_,
                        th <= 1 ? th : (bottom - top) / textureScale_};
      support.drawTextureRegion(*texture_, source, Edges{left, top, right, bottom}, a, style_);
    }
  }
}

}  // namespace engine
