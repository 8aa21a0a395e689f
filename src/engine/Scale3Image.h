#pragma once

#include "engine/DisplayObject.h"
#include "engine/RenderSupport.h"

namespace engine {

class Texture;

// A texture stretched horizontally by three-slice rules (SliceGeometry): `first` and
// `second` are the widths of the left cap and of the stretching middle, in texture
// pixels. Setting the width or height resizes rather than scales.
class Scale3Image : public DisplayObject {
 public:
  Scale3Image(const Texture* texture, float first, float second);

  void setSize(float width, float height);
  void setWidth(float w) override;
  void setHeight(float h) override;
  void setSmoothing(bool smoothing);
  const Texture* texture() const { return texture_; }

  Rect localBounds() const override { return {0, 0, width_, height_}; }
  void render(RenderSupport& support, float parentAlpha) override;

 private:
  const Texture* texture_;
  float first_;
  float second_;
  float width_;
  float height_;
  TextureStyle style_;
};

}  // namespace engine
