#pragma once

#include "kit/Control.h"

namespace engine {
class Image;
class Texture;
}  // namespace engine

namespace kit {

// Shows a texture at a texture scale (its natural size is the texture's times the
// scale). When its owner sizes it, the picture keeps its aspect ratio (fitted and
// centred) unless told otherwise; position and size snap to whole pixels if asked.
class ImageLoader : public Control {
 public:
  explicit ImageLoader(const engine::Texture* source = nullptr, float textureScale = 1);

  const engine::Texture* source() const { return source_; }
  void setSource(const engine::Texture* source);
  float textureScale() const { return textureScale_; }
  void setTextureScale(float scale);
  void setMaintainAspectRatio(bool keep);
  void setSnapToPixels(bool snap);

  // Where the picture is drawn in the control's space, after the last validation.
  engine::Rect imageBounds() const;

 protected:
  void draw() override;

 private:
  const engine::Texture* source_;
  float textureScale_;
  bool maintainAspectRatio_ = true;
  bool snapToPixels_ = true;
  engine::Image* image_ = nullptr;
};

}  // namespace kit
