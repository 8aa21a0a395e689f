#include "engine/SliceGeometry.h"

#include <algorithm>

namespace engine {

namespace {

// Three spans along one axis: a fixed start, a stretching middle, a fixed end.
SliceCuts threeSpans(float textureSize, float start, float middle, float target, float capScale) {
  textureSize = std::max(textureSize, 0.0f);
  target = std::max(target, 0.0f);
  start = std::clamp(start, 0.0f, textureSize);
  middle = std::clamp(middle, 0.0f, textureSize - start);
  const float end = textureSize - start - middle;
  float destStart = start * capScale;
  const float destEnd = end * capScale;
  // Caps wider than the target shrink together and leave no middle.
  if (destStart + destEnd > target && destStart + destEnd > 0) {
    destStart = std::min(target, destStart * (target / (destStart + destEnd)));
  }
  // The float difference may miss by a little: an edge past the next one would make the
  // caps overlap.
  const float middleEnd = std::clamp(target - destEnd, destStart, target);
  return {{0, start, start + middle, textureSize}, {0, destStart, middleEnd, target}, 4};
}

}  // namespace

SliceGrid nineSlice(float textureWidth, float textureHeight, const Rect& centre, float width, float height) {
  return {threeSpans(textureWidth, centre.x, centre.width, width, 1),
          threeSpans(textureHeight, centre.y, centre.height, height, 1)};
}

SliceGrid threeSliceHorizontal(float textureWidth, float textureHeight, float first, float second,
                               float width, float height) {
  height = std::max(height, 0.0f);
  const float capScale = textureHeight > 0 ? height / textureHeight : 0;
  return {threeSpans(textureWidth, first, second, width, capScale),
          {{0, std::max(textureHeight, 0.0f)}, {0, height}, 2}};
}

}  // namespace engine
