/*
 * Draws a rectangle of one colour, invalidating itself only when a setter really changes
 * something.
 */
#include "engine/Quad.h"

#include "engine/RenderSupport.h"

namespace engine {

Quad::Quad(float width, float height, Color color) : width_(width), height_(height), color_(color) {}

void Quad::setColor(Color color) {
  if (color_ == color) return;
  color_ = color;
  invalidate();
}

void Quad::setSize(float width, float height) {
  if (width_ == width && height_ == height) return;
  width_ = width;
  height_ = height;
  invalidate();
}

void Quad::render(RenderSupport& support, float parentAlpha) {
  // fillRect() multiplies in the colour's own alpha: 128 under a combined 0.5 gives 64.
  support.fillRect(localBounds(), color_, parentAlpha * alpha());
}

}  // namespace engine
