#pragma once

#include "engine/DisplayObject.h"
#include "engine/RenderSupport.h"

namespace engine {

class Texture;

// A texture stretched by nine-slice rules (SliceGeometry). Setting the width or height
// resizes the picture rather than scaling it; it starts at the texture's size.
class Scale9Image : public DisplayObject {
 public:
  Scale9Image(const Texture* texture, Rect centre);

  void setSize(float width, float height);
  void setWidth(float w) override;
  void setHeight(float h) override;
  const Rect& centre() const { return centre_; }
  const Texture* texture() const { return texture_; }
  void setSmoothing(bool smoothing);

  Rect localBounds() const override { return {0, 0, width_, height_}; }
  void render(RenderSupport& support, float parentAlpha) override;

 private:
  const Texture* texture_;
  Rect centre_;
  float width_;
  float height_;
  TextureStyle style_;
};

}  // namespace engine
