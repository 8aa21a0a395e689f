/*
 * Collects changed areas as a short list of rectangles. Each new area is widened to whole pixels,
 * cut to the frame and merged with those it meets, so the rectangles kept never overlap or touch.
 */
#include "engine/DamageRegion.h"

#include <cmath>

namespace engine {

namespace {

bool overlapsOrTouches(const Rect& a, const Rect& b) {
  return a.x <= b.right() && b.x <= a.right() && a.y <= b.bottom() && b.y <= a.bottom();
}

}  // namespace

void DamageRegion::setFrame(int width, int height) {
  const Rect frame{0, 0, static_cast<float>(width), static_cast<float>(height)};
  if (frame == frame_) return;
  frame_ = frame;
  rects_.clear();
  addAll();
}

void DamageRegion::add(const Rect& area) {
  if (area.empty()) return;
  const float l = std::floor(area.x);
  const float t = std::floor(area.y);
  // Edges are rounded outwards: x 1.5 with width 2 ends at 3.5, so it becomes x 1 with width 3.
  Rect r = Rect{l, t, std::ceil(area.right()) - l, std::ceil(area.bottom()) - t}.intersection(frame_);
  if (r.empty()) return;
  // Merging may make the rectangle reach others it did not before: go round until none.
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < rects_.size(); ++i) {
      if (!overlapsOrTouches(rects_[i], r)) continue;
      r = r.united(rects_[i]);
      rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(i));
      merged = true;
      // The erase has shifted the list and r has grown, so the search restarts from the first
      // rectangle.
      break;
    }
  }
  rects_.push_back(r);
  if (rects_.size() > MAX_RECTS) {
    Rect all;
    for (const Rect& each : rects_) all = all.united(each);
    rects_.assign(1, all);
  }
}

double DamageRegion::area() const {
  double sum = 0;
  for (const Rect& r : rects_) sum += static_cast<double>(r.width) * r.height;
  return sum;
}

}  // namespace engine
