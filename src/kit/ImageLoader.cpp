/*
 * Shows a texture through one child image that is created, reused or removed to match the source.
 * The setters skip unchanged values and otherwise just invalidate; draw works out the natural
 * size, settles the control's size, then fits the picture into it.
 */
#include "kit/ImageLoader.h"

#include <algorithm>
#include <cmath>

#include "engine/Image.h"
#include "engine/Texture.h"

namespace kit {

ImageLoader::ImageLoader(const engine::Texture* source, float textureScale)
    : source_(source), textureScale_(textureScale) {}

void ImageLoader::setSource(const engine::Texture* source) {
  if (source_ == source) return;
  source_ = source;
  invalidate(INVALIDATE_DATA);
}

void ImageLoader::setTextureScale(float scale) {
  if (textureScale_ == scale) return;
  textureScale_ = scale;
  invalidate(INVALIDATE_SIZE);
}

void ImageLoader::setMaintainAspectRatio(bool keep) {
  if (maintainAspectRatio_ == keep) return;
  maintainAspectRatio_ = keep;
  invalidate(INVALIDATE_LAYOUT);
}

void ImageLoader::setSnapToPixels(bool snap) {
  if (snapToPixels_ == snap) return;
  snapToPixels_ = snap;
  invalidate(INVALIDATE_LAYOUT);
}

// Empty while there is no image, which is the case before the first draw and after a draw without
// a source.
engine::Rect ImageLoader::imageBounds() const {
  return image_ ? image_->bounds() : engine::Rect{};
}

void ImageLoader::draw() {
  if (!source_) {
    if (image_) {
      removeChild(*image_);
      image_ = nullptr;
    }
    autoSize(0, 0);
    return;
  }
  if (!image_) {
    image_ = &addChild(std::make_unique<engine::Image>(source_));
  } else if (image_->texture() != source_) {
    image_->setTexture(source_);
  }
  const float naturalW = source_->width() * textureScale_;
  const float naturalH = source_->height() * textureScale_;
  float w = naturalW, h = naturalH;
  // Measured by one side only: the other follows the picture's proportions.
  if (explicitWidth() && !explicitHeight() && naturalW > 0) h = *explicitWidth() * naturalH / naturalW;
  // A 200 by 100 picture given a height of 50 becomes 100 wide. The tests above zero keep an empty
  // texture from causing a division by zero.
  if (explicitHeight() && !explicitWidth() && naturalH > 0) w = *explicitHeight() * naturalW / naturalH;
  if (snapToPixels_) {
    w = std::round(w);
    h = std::round(h);
  }
  autoSize(w, h);
  float x = 0, y = 0, iw = actualWidth(), ih = actualHeight();
  if (maintainAspectRatio_ && naturalW > 0 && naturalH > 0) {
    // The smaller ratio makes the whole picture fit: 200 by 100 in a 100 by 100 box gives 0.5, so
    // it is drawn 100 by 50 at y = 25.
    const float s = std::min(actualWidth() / naturalW, actualHeight() / naturalH);
    iw = naturalW * s;
    ih = naturalH * s;
    x = (actualWidth() - iw) / 2;
    y = (actualHeight() - ih) / 2;
  }
  if (snapToPixels_) {
    x = std::round(x);
    y = std::round(y);
    iw = std::round(iw);
    ih = std::round(ih);
  }
  image_->setPosition(x, y);
  // The scale is relative to the texture's own size, not the natural one, so textureScale_ is
  // already included in iw and ih.
  image_->setScaleX(source_->width() > 0 ? iw / source_->width() : 1);
  image_->setScaleY(source_->height() > 0 ? ih / source_->height() : 1);
}

}  // namespace kit
