#pragma once

#include "engine/DisplayObject.h"
#include "engine/RenderSupport.h"

namespace engine {

class Texture;

// A texture repeated over an area from the top-left corner, each tile the texture's size
// times `textureScale`; the last row and column are cut at the edge. Setting the width
// or height resizes the area rather than scaling it.
class TiledImage : public DisplayObject {
 public:
  TiledImage(const Texture* texture, float width, float height, float textureScale = 1);

  void setSize(float width, float height);
  void setWidth(float w) override;
  void setHeight(float h) override;
  float textureScale() const { return textureScale_; }
  const Texture* texture() const { return texture_; }
  void setTextureScale(float scale);
  void setSmoothing(bool smoothing);

  Rect localBounds() const override { return {0, 0, width_, height_}; }
  void render(RenderSupport& support, float parentAlpha) override;

 private:
  const Texture* texture_;
  float width_;
  float height_;
  float textureScale_;
  TextureStyle style_;
};

}  // namespace engine
