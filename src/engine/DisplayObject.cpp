/*
 * Holds what the nodes of the display tree share: most setters compare first and call invalidate()
 * only on a real change, which counts it and asks the stage for a frame. The stage is found by
 * climbing the parent links, so an object outside one can be changed freely and merely requests
 * nothing. Handles to an object share one cell that its destructor empties, and dispatchTouch()
 * depends on this when listeners destroy objects.
 */
#include "engine/DisplayObject.h"

#include <algorithm>
#include <vector>

#include "engine/DisplayObjectContainer.h"
#include "engine/Stage.h"
#include "engine/TouchEvent.h"

namespace engine {

DisplayObject::~DisplayObject() {
  // Runs after a subclass's own destructor, so a handle still answers while that one is running.
  if (handleCell_) *handleCell_ = nullptr;
}

void DisplayObject::setX(float x) {
  if (x_ == x) return;
  x_ = x;
  invalidate();
}

void DisplayObject::setY(float y) {
  if (y_ == y) return;
  y_ = y;
  invalidate();
}

void DisplayObject::setPosition(float x, float y) {
  if (x_ == x && y_ == y) return;
  x_ = x;
  y_ = y;
  invalidate();
}

void DisplayObject::setScaleX(float s) {
  if (scaleX_ == s) return;
  scaleX_ = s;
  invalidate();
}

void DisplayObject::setScaleY(float s) {
  if (scaleY_ == s) return;
  scaleY_ = s;
  invalidate();
}

void DisplayObject::setScale(float s) {
  if (scaleX_ == s && scaleY_ == s) return;
  scaleX_ = s;
  scaleY_ = s;
  invalidate();
}

float DisplayObject::width() const {
  return bounds().width;
}
float DisplayObject::height() const {
  return bounds().height;
}

void DisplayObject::setWidth(float w) {
  const float content = localBounds().width;
  if (content <= 0) return;
  // Keeps a mirrored object mirrored: content 50 wide at scale -2, set to width 200, gets scale
  // -4.
  setScaleX((scaleX_ < 0 ? -w : w) / content);
}

void DisplayObject::setHeight(float h) {
  const float content = localBounds().height;
  if (content <= 0) return;
  setScaleY((scaleY_ < 0 ? -h : h) / content);
}

void DisplayObject::setVisible(bool v) {
  if (visible_ == v) return;
  visible_ = v;
  invalidate();
}

void DisplayObject::setAlpha(float a) {
  // Clamped before the comparison, so 1.5 on an object already at 1 requests no frame.
  a = std::clamp(a, 0.0f, 1.0f);
  if (alpha_ == a) return;
  alpha_ = a;
  invalidate();
}

const DisplayObject& DisplayObject::base() const {
  const DisplayObject* top = this;
  while (top->parent_) top = top->parent_;
  return *top;
}

std::unique_ptr<DisplayObject> DisplayObject::removeFromParent() {
  return parent_ ? parent_->removeChild(*this) : nullptr;
}

Stage* DisplayObject::stage() const {
  return base().asStage();
}

Transform DisplayObject::transformTo(const DisplayObject* space) const {
  Transform t;
  for (const DisplayObject* o = this; o && o != space; o = o->parent_) t = o->transform().then(t);
  return t;
}

DisplayObject* DisplayObject::hitTest(Point local) {
  if (!visible_ || !touchable_) return nullptr;
  return localBounds().contains(local) ? this : nullptr;
}

void DisplayObject::dispatchTouch(TouchEvent& event, const DisplayObject* stopBefore) {
  // The chain is fixed when the event starts, and each link is checked before it is
  // told: a listener may dispose of the target or of any ancestor (a tapped button that
  // closes its screen).
  std::vector<Handle> chain;
  for (DisplayObject* o = this; o && o != stopBefore; o = o->parent_) chain.push_back(o->handle());
  for (const Handle& h : chain) {
    DisplayObject* o = h.get();
    if (!o) continue;
    event.setCurrentTarget(o);
    o->onTouch(event);
    // onTouch() may have destroyed the object, so its listeners are reached only if the handle
    // still answers.
    if (!h.get()) continue;
    o->touchListeners_.emit(event);
    if (event.stopped()) break;
  }
  event.setCurrentTarget(nullptr);
}

void DisplayObject::invalidate() {
  // Counted even off the stage, where requestFrame() does nothing.
  ++changes_;
  requestFrame();
}

void DisplayObject::requestFrame() {
  if (Stage* s = stage()) s->setNeedsRender();
}

DisplayObject::Handle DisplayObject::handle() {
  // Made on the first request and reused, so the destructor has a single cell to empty.
  if (!handleCell_) handleCell_ = std::make_shared<DisplayObject*>(this);
  return Handle(handleCell_);
}

void DisplayObject::notifyAddedToStage() {
  // The object's own hook comes first, so listeners find its work done.
  onAddedToStage();
  addedToStage_.emit();
}

void DisplayObject::notifyRemovedFromStage() {
  onRemovedFromStage();
  removedFromStage_.emit();
}

}  // namespace engine
