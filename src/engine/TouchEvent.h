#pragma once

#include "engine/DisplayObject.h"
#include "engine/Touch.h"

namespace engine {

// A touch's change of phase, delivered to its target and then bubbling up the parents.
class TouchEvent {
 public:
  TouchEvent(const Touch& touch, DisplayObject& target) : touch_(touch), target_(target.handle()) {}

  const Touch& touch() const { return touch_; }
  TouchPhase phase() const { return touch_.phase(); }
  // The object the touch landed on; null once a listener disposed of it.
  DisplayObject* target() const { return target_.get(); }
  // The object now being told (the target or one of its ancestors).
  DisplayObject* currentTarget() const { return current_; }
  // The touch position in the current target's space.
  Point location() const { return current_ ? touch_.locationIn(*current_) : touch_.position(); }

  // No ancestor after the current one is told.
  void stopPropagation() { stopped_ = true; }
  bool stopped() const { return stopped_; }

  void setCurrentTarget(DisplayObject* current) { current_ = current; }

 private:
  const Touch& touch_;
  DisplayObject::Handle target_;
  DisplayObject* current_ = nullptr;
  bool stopped_ = false;
};

}  // namespace engine
