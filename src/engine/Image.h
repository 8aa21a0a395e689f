#pragma once

#include "engine/DisplayObject.h"
#include "engine/RenderSupport.h"

namespace engine {

class Texture;

// Shows a texture at its reported size (times the scale). The texture is not owned: an
// atlas region lives with its atlas, a made texture with whoever made it.
class Image : public DisplayObject {
 public:
  explicit Image(const Texture* texture);

  const Texture* texture() const { return texture_; }
  // The image's size follows the new texture.
  void setTexture(const Texture* texture);

  bool smoothing() const { return style_.smoothing; }
  void setSmoothing(bool smoothing);
  // Mirrors the picture left to right within the same bounds.
  bool flipX() const { return style_.flipX; }
  void setFlipX(bool flip);

  Rect localBounds() const override;
  void render(RenderSupport& support, float parentAlpha) override;

 private:
  const Texture* texture_;
  TextureStyle style_;
};

}  // namespace engine
