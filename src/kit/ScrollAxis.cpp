/*
 * Turns pointer samples and time steps into a scroll offset. beginDrag, drag and endDrag follow
 * the finger and leave a velocity; step then spends it and, once it is zero, springs an overshoot
 * back to the edge. Samples live only during a drag, and step moves nothing while one is on.
 */
#include "kit/ScrollAxis.h"

#include <algorithm>
#include <cmath>

namespace kit {

namespace {
// Only the last stretch of a drag tells how fast the finger left.
constexpr std::int64_t VELOCITY_WINDOW_MS = 100;
}  // namespace

void ScrollAxis::setBounds(double minimum, double maximum, double viewLength) {
  min_ = minimum;
  // Content shorter than its view can give a maximum below the minimum; the range then shrinks to
  // the minimum alone, as std::clamp needs ordered limits.
  max_ = std::max(minimum, maximum);
  view_ = viewLength;
  // An elastic axis keeps its offset even outside the new range, and step brings it back.
  if (!elastic) pos_ = clamp(pos_);
}

double ScrollAxis::clamp(double p) const {
  return std::clamp(p, min_, max_);
}

double ScrollAxis::limitOvershoot(double p) const {
  // A view of 400 allows 200 past either edge.
  const double limit = view_ * MAX_OVERSHOOT;
  return std::clamp(p, min_ - limit, max_ + limit);
}

void ScrollAxis::scrollTo(double position) {
  pos_ = clamp(position);
  velocity_ = 0;
  samples_.clear();
}

void ScrollAxis::scrollBy(double delta) {
  if (dragging_) return;
  scrollTo(pos_ + delta);
}

void ScrollAxis::beginDrag(double pointer, std::int64_t timeMs) {
  dragging_ = true;
  velocity_ = 0;
  lastPointer_ = pointer;
  samples_.clear();
  samples_.push_back({pointer, timeMs});
}

void ScrollAxis::drag(double pointer, std::int64_t timeMs) {
  if (!dragging_) return;
  // Content follows the finger: moving the finger up (smaller pointer) scrolls forward.
  double delta = lastPointer_ - pointer;
  lastPointer_ = pointer;
  double next = pos_ + delta;
  if (!elastic) {
    next = clamp(next);
  } else if (next < min_ && delta < 0) {
    // Past an edge only a share of the travel counts, so the content drags heavy.
    const double from = std::max(pos_, min_);
    next = from - (from - next) * EDGE_RESISTANCE;
    // Already past the edge at -10 with a minimum of 0, a further pull of 20 leads to -16.6.
    // Movement back towards the range is not slowed.
    if (pos_ < min_) next = pos_ + delta * EDGE_RESISTANCE;
    next = limitOvershoot(next);
  } else if (next > max_ && delta > 0) {
    const double from = std::min(pos_, max_);
    next = from + (next - from) * EDGE_RESISTANCE;
    if (pos_ > max_) next = pos_ + delta * EDGE_RESISTANCE;
    next = limitOvershoot(next);
  }
  pos_ = next;
  samples_.push_back({pointer, timeMs});
  while (samples_.size() > 2 && timeMs - samples_.front().time > VELOCITY_WINDOW_MS) samples_.pop_front();
}

void ScrollAxis::endDrag(std::int64_t timeMs) {
  if (!dragging_) return;
  dragging_ = false;
  velocity_ = 0;
  while (samples_.size() > 1 && timeMs - samples_.front().time > VELOCITY_WINDOW_MS) samples_.pop_front();
  // A tap, or a rest of over 100 ms before lifting, leaves a single sample and so no throw.
  if (samples_.size() >= 2) {
    const Sample& a = samples_.front();
    const Sample& b = samples_.back();
    // At least 1, so samples from the same millisecond do not divide by zero. A pointer going from
    // 300 to 240 in 50 ms gives 1.2 pixels per millisecond forward.
    const auto dt = static_cast<double>(std::max<std::int64_t>(1, b.time - a.time));
    // A finger that stopped before lifting throws nothing.
    if (timeMs - b.time <= VELOCITY_WINDOW_MS / 2) velocity_ = (a.pointer - b.pointer) / dt;
  }
  if (std::abs(velocity_) < MIN_VELOCITY) velocity_ = 0;
  samples_.clear();
}

bool ScrollAxis::step(double dtMs) {
  if (dragging_ || dtMs <= 0) return dragging_;
  if (velocity_ != 0) {
    pos_ += velocity_ * dtMs;
    // Past an edge the content slows far faster, then springs back.
    const double friction = outOfBounds() ? std::pow(FRICTION_PER_MS, 20.0) : FRICTION_PER_MS;
    // The power makes the decay depend on elapsed time and not on the number of steps: at the same
    // friction, two steps of 8 ms slow as much as one of 16.
    velocity_ *= std::pow(friction, dtMs);
    if (!elastic && outOfBounds()) {
      pos_ = clamp(pos_);
      velocity_ = 0;
    } else if (outOfBounds()) {
      pos_ = limitOvershoot(pos_);
    }
    if (std::abs(velocity_) < MIN_VELOCITY) velocity_ = 0;
    return true;
  }
  if (outOfBounds()) {
    const double edge = clamp(pos_);
    // An overshoot of 100 shrinks to about 78.5 in 16 ms. The decay alone would not reach the
    // edge, so under half a pixel it snaps there.
    const double over = (pos_ - edge) * std::pow(SPRING_PER_MS, dtMs);
    pos_ = std::abs(over) < 0.5 ? edge : edge + over;
    return true;
  }
  return false;
}

}  // namespace kit
