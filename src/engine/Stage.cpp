#include "engine/Stage.h"

namespace engine {

Stage::Stage(int width, int height, Color color) : width_(width), height_(height), color_(color) {}

void Stage::setStageSize(int width, int height) {
  if (width_ == width && height_ == height) return;
  width_ = width;
  height_ = height;
  setNeedsRender();
}

void Stage::setColor(Color color) {
  if (color_ == color) return;
  color_ = color;
  setNeedsRender();
}

DisplayObject& Stage::setRoot(std::unique_ptr<DisplayObject> root) {
  if (DisplayObject* old = this->root()) removeChild(*old);
  DisplayObject& added = addChildAt(std::move(root), 0);
  root_ = added.handle();
  return added;
}

DisplayObject* Stage::root() const {
  DisplayObject* r = root_.get();
  return r && r->parent() == this ? r : nullptr;
}

Rect Stage::localBounds() const {
  return {0, 0, static_cast<float>(width_), static_cast<float>(height_)};
}

DisplayObject* Stage::hitTest(Point local) {
  if (DisplayObject* hit = DisplayObjectContainer::hitTest(local)) return hit;
  return localBounds().contains(local) ? this : nullptr;
}

}  // namespace engine
