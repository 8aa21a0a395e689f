#pragma once

#include "engine/DisplayObject.h"
#include "engine/Touch.h"

namespace engine {

class TouchProcessor;

// A touch's change of phase, delivered to its target and then bubbling up the parents.
class TouchEvent {
 public:
  // Without a processor the touch cannot be claimed.
  TouchEvent(const Touch& touch, DisplayObject& target, TouchProcessor* processor = nullptr)
      : touch_(touch), target_(target.handle()), processor_(processor) {}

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
  // The current target takes the touch over (a container that scrolls under a drag):
  // every object below it on the way to the target hears the touch end as cancelled
  // at once, and the touch's later phases go to the current target alone, bubbling up
  // from it.
  void claim();
  bool stopped() const { return stopped_; }

  void setCurrentTarget(DisplayObject* current) { current_ = current; }

 private:
  const Touch& touch_;
  DisplayObject::Handle target_;
  TouchProcessor* processor_;
  DisplayObject* current_ = nullptr;
  bool stopped_ = false;
};

}  // namespace engine
