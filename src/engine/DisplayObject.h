#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Point.h"
#include "engine/Rect.h"
#include "engine/Transform.h"
#include "platform/Signal.h"
#include "platform/Subscription.h"

namespace engine {

class DisplayObjectContainer;
class RenderSupport;
class Stage;
class TouchEvent;

// A node of the display tree. Position and scale place it in its parent's space; its
// size is what its content spans (localBounds) times its scale, and setting the size
// changes the scale unless a subclass sizes its content instead (the sliced images).
//
// Every change that alters the picture calls invalidate(), which asks the stage for a
// new frame and marks the object changed: the engine draws only when something changed,
// and then only the stage pixels that the changed objects cover now or covered before.
class DisplayObject {
 public:
  // A reference that knows when the object is gone; for callbacks that may run after
  // their target was disposed.
  class Handle {
   public:
    Handle() = default;
    DisplayObject* get() const { return cell_ ? *cell_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }

   private:
    friend class DisplayObject;
    explicit Handle(std::shared_ptr<DisplayObject*> cell) : cell_(std::move(cell)) {}
    std::shared_ptr<DisplayObject*> cell_;
  };

  DisplayObject() = default;
  virtual ~DisplayObject();
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;

  float x() const { return x_; }
  float y() const { return y_; }
  void setX(float x);
  void setY(float y);
  void setPosition(float x, float y);

  float scaleX() const { return scaleX_; }
  float scaleY() const { return scaleY_; }
  void setScaleX(float s);
  void setScaleY(float s);
  void setScale(float s);  // both axes

  // The size in the parent's space: bounds() width and height.
  float width() const;
  float height() const;
  // Scales so that width() becomes w; an object with no content keeps its scale.
  virtual void setWidth(float w);
  virtual void setHeight(float h);

  bool visible() const { return visible_; }
  void setVisible(bool v);
  float alpha() const { return alpha_; }
  void setAlpha(float a);  // clamped to [0, 1]
  // An untouchable object (and, for a container, all it holds) is skipped by touches.
  bool touchable() const { return touchable_; }
  void setTouchable(bool t) { touchable_ = t; }

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

  DisplayObjectContainer* parent() const { return parent_; }
  // The stage this object is on, or null while it is not on one.
  Stage* stage() const;
  // The topmost ancestor (the object itself when it has no parent).
  const DisplayObject& base() const;
  // Takes the object out of its parent and hands it over; null when it has none.
  std::unique_ptr<DisplayObject> removeFromParent();

  // From this object's space to its parent's.
  Transform transform() const { return {scaleX_, scaleY_, x_, y_}; }
  // From this object's space to the space of `space`, an ancestor; null means the top of
  // the tree (the stage when the object is on one).
  Transform transformTo(const DisplayObject* space) const;

  // What the object's content spans in its own space.
  virtual Rect localBounds() const = 0;
  // localBounds() in the parent's space.
  Rect bounds() const { return transform().apply(localBounds()); }
  // localBounds() in the space of an ancestor (null: the top of the tree).
  Rect boundsIn(const DisplayObject* space) const { return transformTo(space).apply(localBounds()); }

  Point localToGlobal(Point local) const { return transformTo(nullptr).apply(local); }
  Point globalToLocal(Point global) const { return transformTo(nullptr).invert(global); }

  // Draws the object. The caller has already placed RenderSupport in this object's
  // space; the object multiplies parentAlpha by its own alpha().
  virtual void render(RenderSupport& support, float parentAlpha) = 0;

  // The object that a touch at `local` (this object's space) lands on, or null. The
  // default takes the whole of localBounds() when visible and touchable.
  virtual DisplayObject* hitTest(Point local);

  // Touches: onTouch() runs first, then the listeners, for the target and then each
  // ancestor in turn until one stops the event.
  virtual void onTouch(TouchEvent&) {}
  platform::Subscription addTouchListener(std::function<void(TouchEvent&)> listener) {
    return touchListeners_.connect(std::move(listener));
  }
  // Up the parents as far as stopBefore, not including it (all of them by default).
  void dispatchTouch(TouchEvent& event, const DisplayObject* stopBefore = nullptr);

  // Joining and leaving the stage, told to every object of a subtree that joins or leaves.
  virtual void onAddedToStage() {}
  virtual void onRemovedFromStage() {}
  platform::Subscription addAddedToStageListener(std::function<void()> listener) {
    return addedToStage_.connect(std::move(listener));
  }
  platform::Subscription addRemovedFromStageListener(std::function<void()> listener) {
    return removedFromStage_.connect(std::move(listener));
  }

  // Asks for a new frame: call it from any change that alters the picture. Its pixels,
  // where it was and where it is, are drawn again.
  void invalidate();
  // Asks for a new frame without marking the object's own pixels changed: for changes
  // that show only through the objects they move (a layout to run).
  void requestFrame();

  // The area that render() may draw into, in the object's own space; localBounds()
  // unless the content reaches past it.
  virtual Rect paintBounds() const { return localBounds(); }
  // Brings the object up to date before a frame is drawn (a control's layout); its
  // area is known only after.
  virtual void prepareToDraw() {}

  Handle handle();

 protected:
  // Containers tell the subtree; they call these for every object that joins or leaves.
  friend class DisplayObjectContainer;
  // The stage keeps what each frame covered.
  friend class Stage;
  // Only the stage answers itself.
  virtual Stage* asStage() const { return nullptr; }
  virtual void notifyAddedToStage();
  virtual void notifyRemovedFromStage();

 private:
  float x_ = 0;
  float y_ = 0;
  float scaleX_ = 1;
  float scaleY_ = 1;
  float alpha_ = 1;
  bool visible_ = true;
  bool touchable_ = true;
  std::string name_;
  DisplayObjectContainer* parent_ = nullptr;
  std::shared_ptr<DisplayObject*> handleCell_;
  // Changes counted by invalidate(); the stage compares them with the count it drew.
  std::uint64_t changes_ = 1;
  std::uint64_t drawnChanges_ = 0;
  Rect drawnArea_;
  platform::Signal<TouchEvent&> touchListeners_;
  platform::Signal<> addedToStage_;
  platform::Signal<> removedFromStage_;
};

}  // namespace engine
