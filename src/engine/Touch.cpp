/*
 * Advances a touch one point at a time, keeping the point before; a straight-line distance from
 * the start of exactly the threshold still counts as a tap.
 */
#include "engine/Touch.h"

#include <cmath>

namespace engine {

Touch::Touch(std::int64_t id, Point start, DisplayObject* target, float tapThreshold)
    : id_(id),
      start_(start),
      previous_(start),
      position_(start),
      target_(target ? target->handle() : DisplayObject::Handle()),
      tapThreshold_(tapThreshold) {}

void Touch::moveTo(Point p, TouchPhase phase) {
  previous_ = position_;
  position_ = p;
  phase_ = phase;
  if (std::hypot(p.x - start_.x, p.y - start_.y) > tapThreshold_) isTap_ = false;
}

}  // namespace engine
