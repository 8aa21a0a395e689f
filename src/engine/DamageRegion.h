#pragma once

#include <cstddef>
#include <vector>

#include "engine/Rect.h"

namespace engine {

// The stage pixels that changed since the last frame, as a few rectangles of whole
// pixels inside the frame. Rectangles that overlap or touch are merged, and past a few
// the region becomes their bounding box: each rectangle costs a pass over the display
// tree, and a few disjoint ones already cover the usual changes (a row here, a popup
// there).
class DamageRegion {
 public:
  static constexpr std::size_t MAX_RECTS = 4;

  // The frame the rectangles are kept inside; a new size damages all of it.
  void setFrame(int width, int height);
  // Adds the whole pixels `area` touches, cut to the frame.
  void add(const Rect& area);
  void addAll() { add(frame_); }
  void clear() { rects_.clear(); }

  bool empty() const { return rects_.empty(); }
  const std::vector<Rect>& rects() const { return rects_; }
  // The area of the frame the rectangles cover, in pixels.
  double area() const;

 private:
  Rect frame_;
  std::vector<Rect> rects_;
};

}  // namespace engine
