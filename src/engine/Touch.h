#pragma once

#include <cstdint>

#include "engine/DisplayObject.h"
#include "engine/Point.h"

namespace engine {

enum class TouchPhase { Began, Moved, Ended };

// One finger (or the mouse) from press to release, in stage coordinates. It belongs to
// the object the press landed on for its whole life.
class Touch {
 public:
  Touch(std::int64_t id, Point start, DisplayObject* target, float tapThreshold);

  std::int64_t id() const { return id_; }
  TouchPhase phase() const { return phase_; }
  Point position() const { return position_; }  // stage coordinates
  Point previousPosition() const { return previous_; }
  // The position in `space`'s own coordinates.
  Point locationIn(const DisplayObject& space) const { return space.globalToLocal(position_); }
  // Null once the target was disposed.
  DisplayObject* target() const { return target_.get(); }

  // Still a tap: it has never strayed farther than the threshold from where it began.
  // A drag that comes back is no tap.
  bool isTap() const { return isTap_; }
  // Ended by the system (focus lost, engine stopped) rather than by a release: nothing
  // should act on it.
  bool cancelled() const { return cancelled_; }

  void moveTo(Point p, TouchPhase phase);
  // From now on the touch belongs to `to` (which has claimed it).
  void retarget(DisplayObject& to) { target_ = to.handle(); }
  void cancel() {
    phase_ = TouchPhase::Ended;
    cancelled_ = true;
    isTap_ = false;
  }

 private:
  std::int64_t id_;
  TouchPhase phase_ = TouchPhase::Began;
  Point start_;
  Point previous_;
  Point position_;
  DisplayObject::Handle target_;
  float tapThreshold_;
  bool isTap_ = true;
  bool cancelled_ = false;
};

}  // namespace engine
