#pragma once

#include "engine/Color.h"
#include "engine/DisplayObject.h"

namespace engine {

// A rectangle of one colour; its alpha multiplies the colour's own.
class Quad : public DisplayObject {
 public:
  Quad(float width, float height, Color color = Color::fromRgb(0xFFFFFF));

  Color color() const { return color_; }
  void setColor(Color color);
  // The unscaled size (setWidth/setHeight scale instead, as for any object).
  void setSize(float width, float height);

  Rect localBounds() const override { return {0, 0, width_, height_}; }
  void render(RenderSupport& support, float parentAlpha) override;

 private:
  float width_;
  float height_;
  Color color_;
};

}  // namespace engine
