#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/DisplayObject.h"

namespace engine {

// A display object that owns and draws other display objects, first child at the back.
// It can clip what it holds to a rectangle of its own space (scroll containers, lists).
class DisplayObjectContainer : public DisplayObject {
 public:
  DisplayObjectContainer() = default;
  ~DisplayObjectContainer() override;

  // Adds on top; a child that already has a parent is a programming error (remove it
  // from there first, which hands back its ownership).
  template <class T>
  T& addChild(std::unique_ptr<T> child) {
    T& ref = *child;
    addChildAt(std::move(child), numChildren());
    return ref;
  }
  // index 0 is the back; an index past the end adds on top.
  DisplayObject& addChildAt(std::unique_ptr<DisplayObject> child, std::size_t index);

  // Takes the child out and hands it back; letting the result go disposes of it.
  // Null when `child` is not a child of this container.
  std::unique_ptr<DisplayObject> removeChild(DisplayObject& child);
  std::unique_ptr<DisplayObject> removeChildAt(std::size_t index);
  // Removes and disposes of every child.
  void removeChildren();

  std::size_t numChildren() const { return children_.size(); }
  DisplayObject& childAt(std::size_t index) const { return *children_.at(index); }
  // The index of `child`, or none when it is not a child of this container.
  std::optional<std::size_t> childIndex(const DisplayObject& child) const;
  void setChildIndex(DisplayObject& child, std::size_t index);
  bool contains(const DisplayObject& object) const;  // itself or any descendant
  // The first direct child with that name, or null.
  DisplayObject* getChildByName(std::string_view name) const;

  // A rectangle in this container's space outside which nothing it holds is drawn or
  // touched; none clips nothing.
  const std::optional<Rect>& clipRect() const { return clipRect_; }
  void setClipRect(std::optional<Rect> rect);

  // The union of the children's bounds (the clip rectangle limits it).
  Rect localBounds() const override;
  void render(RenderSupport& support, float parentAlpha) override;
  DisplayObject* hitTest(Point local) override;

 protected:
  void notifyAddedToStage() override;
  void notifyRemovedFromStage() override;

 private:
  std::vector<std::unique_ptr<DisplayObject>> children_;
  std::optional<Rect> clipRect_;
};

}  // namespace engine
