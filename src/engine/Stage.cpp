#include "engine/Stage.h"

#include <cmath>

namespace engine {

namespace {

// The whole pixels a rectangle of the stage touches: all that a draw into it can reach.
Rect pixelsTouched(const Rect& r) {
  if (r.empty()) return {};
  const float l = std::floor(r.x);
  const float t = std::floor(r.y);
  return {l, t, std::ceil(r.right()) - l, std::ceil(r.bottom()) - t};
}

bool shows(const DisplayObject& o) {
  return o.visible() && o.alpha() > 0 && o.scaleX() != 0 && o.scaleY() != 0;
}

void prepareShown(DisplayObject& o) {
  o.prepareToDraw();
  auto* container = dynamic_cast<DisplayObjectContainer*>(&o);
  if (!container) return;
  for (std::size_t i = 0; i < container->numChildren(); ++i) {
    DisplayObject& child = container->childAt(i);
    if (shows(child)) prepareShown(child);
  }
}

}  // namespace

Stage::Stage(int width, int height, Color color) : width_(width), height_(height), color_(color) {
  damage_.setFrame(width, height);
}

void Stage::setStageSize(int width, int height) {
  if (width_ == width && height_ == height) return;
  width_ = width;
  height_ = height;
  damage_.setFrame(width, height);
  setNeedsRender();
}

void Stage::setColor(Color color) {
  if (color_ == color) return;
  color_ = color;
  damage_.addAll();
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

const DamageRegion& Stage::takeDamage() {
  // Bringing one object up to date may make another stale (a child that changed size
  // leaves its holder's layout to run again): a few passes settle it.
  for (int pass = 0; pass < 3; ++pass) {
    needsRender_ = false;
    prepareShown(*this);
    if (!needsRender_) break;
  }
  record(*this, Transform{}, localBounds());
  return damage_;
}

// The stage's own placement is not drawn (as render() does not): its children are placed
// from the origin.
Rect Stage::record(DisplayObject& o, const Transform& placement, const Rect& clip) {
  Rect area;
  if (&o == this || shows(o)) {
    const Transform t = &o == this ? placement : placement.then(o.transform());
    if (auto* container = dynamic_cast<DisplayObjectContainer*>(&o)) {
      Rect inner = clip;
      if (container->clipRect()) inner = inner.intersection(pixelsTouched(t.apply(*container->clipRect())));
      if (!inner.empty()) {
        for (std::size_t i = 0; i < container->numChildren(); ++i)
          area = area.united(record(container->childAt(i), t, inner));
      }
    } else {
      area = pixelsTouched(t.apply(o.paintBounds())).intersection(clip);
      if (area.empty()) area = {};
    }
  }
  if (o.changes_ != o.drawnChanges_ || area != o.drawnArea_) {
    damage_.add(o.drawnArea_);
    damage_.add(area);
  }
  o.drawnChanges_ = o.changes_;
  o.drawnArea_ = area;
  return area;
}

Rect Stage::localBounds() const {
  return {0, 0, static_cast<float>(width_), static_cast<float>(height_)};
}

DisplayObject* Stage::hitTest(Point local) {
  if (DisplayObject* hit = DisplayObjectContainer::hitTest(local)) return hit;
  return localBounds().contains(local) ? this : nullptr;
}

}  // namespace engine
