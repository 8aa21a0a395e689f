/*
 * Holds an ordered list of owned children and walks it to draw, hit test and pass on stage
 * notices. Drawing runs from first to last so that later children cover earlier ones, and hit
 * testing runs the other way so that the topmost child answers first. Adding and removing keep a
 * child's parent pointer, its stage notices and its drawn area in step with the list, since those
 * drawn areas decide which stage pixels are drawn again.
 */
#include "engine/DisplayObjectContainer.h"

#include <algorithm>
#include <cassert>

#include "engine/RenderSupport.h"
#include "engine/Stage.h"

namespace engine {

DisplayObjectContainer::~DisplayObjectContainer() {
  // Children go first, back to front reversed, while the container is still whole.
  while (!children_.empty()) {
    // Cleared before the child is destroyed, so that its destructor finds no parent to call back
    // into. This loop sends no removed-from-stage notice.
    children_.back()->parent_ = nullptr;
    children_.pop_back();
  }
}

DisplayObject& DisplayObjectContainer::addChildAt(std::unique_ptr<DisplayObject> child, std::size_t index) {
  assert(child && !child->parent_ && "a child joins one container at a time");
  DisplayObject& ref = *child;
  ref.parent_ = this;
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
  // Runs after the insertion and the parent pointer, so a listener already finds the child in its
  // place.
  if (stage()) ref.notifyAddedToStage();
  // The child is new to the stage's records: its own area is drawn, and what it covers
  // of its siblings.
  ref.drawnChanges_ = 0;
  requestFrame();
  return ref;
}

std::unique_ptr<DisplayObject> DisplayObjectContainer::removeChild(DisplayObject& child) {
  const auto index = childIndex(child);
  if (!index) return nullptr;
  return removeChildAt(*index);
}

std::unique_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(std::size_t index) {
  if (index >= children_.size()) return nullptr;
  if (Stage* s = stage()) {
    // What it covered shows what was under it again.
    s->addDamage(children_[index]->drawnArea_);
    s->setNeedsRender();
  }
  // The area was handed to the stage above; a child that is added again elsewhere must not bring
  // it along as pixels it still covers.
  children_[index]->drawnArea_ = {};
  // The child is still in the list and still has its parent here, so listeners can walk up the
  // tree they are leaving.
  if (stage()) children_[index]->notifyRemovedFromStage();
  // A removed-from-stage listener may have changed the children; find the child again.
  DisplayObject* child = index < children_.size() ? children_[index].get() : nullptr;
  if (!child) return nullptr;
  std::unique_ptr<DisplayObject> out = std::move(children_[index]);
  children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
  out->parent_ = nullptr;
  return out;
}

void DisplayObjectContainer::removeChildren() {
  while (!children_.empty()) removeChildAt(children_.size() - 1);
}

std::optional<std::size_t> DisplayObjectContainer::childIndex(const DisplayObject& child) const {
  for (std::size_t i = 0; i < children_.size(); ++i) {
    if (children_[i].get() == &child) return i;
  }
  return std::nullopt;
}

// `index` is the child's place after the move. With A B C D, moving A to 2 first leaves B C D and
// then gives B C A D. An index past the end means the top.
void DisplayObjectContainer::setChildIndex(DisplayObject& child, std::size_t index) {
  const auto from = childIndex(child);
  assert(from && "not a child of this container");
  if (!from) return;
  index = std::min(index, children_.size() - 1);
  if (*from == index) return;
  std::unique_ptr<DisplayObject> moving = std::move(children_[*from]);
  children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(*from));
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(moving));
  // Its overlaps with the siblings it passed are now the other way round.
  child.invalidate();
}

// Climbs from the object to the root, so the cost is the object's depth and not the size of this
// subtree.
bool DisplayObjectContainer::contains(const DisplayObject& object) const {
  for (const DisplayObject* o = &object; o; o = o->parent()) {
    if (o == this) return true;
  }
  return false;
}

DisplayObject* DisplayObjectContainer::getChildByName(std::string_view name) const {
  for (const auto& c : children_) {
    if (c->name() == name) return c.get();
  }
  return nullptr;
}

void DisplayObjectContainer::setClipRect(std::optional<Rect> rect) {
  if (clipRect_ == rect) return;
  clipRect_ = rect;
  invalidate();
}

// Hidden children count as well, since visibility is not looked at: hiding a child does not change
// the container's size.
Rect DisplayObjectContainer::localBounds() const {
  Rect out;
  for (const auto& c : children_) out = out.united(c->bounds());
  if (clipRect_) out = out.intersection(*clipRect_);
  return out;
}

void DisplayObjectContainer::render(RenderSupport& support, float parentAlpha) {
  const float alpha = parentAlpha * this->alpha();
  if (clipRect_) support.pushClip(*clipRect_);
  // When the clip leaves nothing to draw, the children are skipped, but popClip() below still runs
  // to match the push.
  if (!clipRect_ || !support.clippedAway()) {
    for (const auto& c : children_) {
      if (!c->visible() || c->alpha() <= 0 || c->scaleX() == 0 || c->scaleY() == 0) continue;
      // Outside the pixels being drawn: its records are fresh, as the frame's damage was
      // taken just before.
      if (!support.reaches(c->drawnArea_)) continue;
      support.pushTransform(c->transform());
      c->render(support, alpha);
      support.popTransform();
    }
  }
  if (clipRect_) support.popClip();
}

// Returns a descendant or null, not the container itself, so a touch between the children falls
// through to what lies behind.
DisplayObject* DisplayObjectContainer::hitTest(Point local) {
  if (!visible() || !touchable()) return nullptr;
  if (clipRect_ && !clipRect_->contains(local)) return nullptr;
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    DisplayObject& c = **it;
    if (c.scaleX() == 0 || c.scaleY() == 0) continue;  // covers nothing
    if (DisplayObject* hit = c.hitTest(c.transform().invert(local))) return hit;
  }
  return nullptr;
}

void DisplayObjectContainer::notifyAddedToStage() {
  DisplayObject::notifyAddedToStage();
  // Goes by index because a listener may add children, and a growing vector would leave iterators
  // dangling. The container hears the notice before its children do.
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->notifyAddedToStage();
}

void DisplayObjectContainer::notifyRemovedFromStage() {
  DisplayObject::notifyRemovedFromStage();
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->notifyRemovedFromStage();
}

}  // namespace engine
