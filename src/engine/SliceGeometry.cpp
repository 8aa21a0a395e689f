#include "engine/SliceGeometry.h"

#include <algorithm>

namespace engine {

namespace {

// Three spans along one axis: a fixed start, a stretching middle, a fixed end.
struct Spans {
  float source[4];  // edges in the texture
  float dest[4];    // edges in the target
};

Spans spans(float textureSize, float start, float middle, float target, float capScale) {
  start = std::clamp(start, 0.0f, textureSize);
  middle = std::clamp(middle, 0.0f, textureSize - start);
  const float end = textureSize - start - middle;
  float destStart = start * capScale;
  float destEnd = end * capScale;
  // Caps wider than the target shrink together and leave no middle.
  if (destStart + destEnd > target && destStart + destEnd > 0) {
    const float k = target / (destStart + destEnd);
    destStart *= k;
    destEnd *= k;
  }
  return {{0, start, start + middle, textureSize}, {0, destStart, target - destEnd, target}};
}

template <std::size_t N>
void add(Slices<N>& out, const Rect& source, const Rect& dest) {
  if (source.empty() || dest.empty()) return;
  out.pieces[out.count++] = {source, dest};
}

}  // namespace

Slices<9> nineSlice(float textureWidth, float textureHeight, const Rect& centre, float width, float height) {
  const Spans h = spans(textureWidth, centre.x, centre.width, width, 1);
  const Spans v = spans(textureHeight, centre.y, centre.height, height, 1);
  Slices<9> out;
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      add(out,
          Rect{h.source[col], v.source[row], h.source[col + 1] - h.source[col],
               v.source[row + 1] - v.source[row]},
          Rect{h.dest[col], v.dest[row], h.dest[col + 1] - h.dest[col], v.dest[row + 1] - v.dest[row]});
    }
  }
  return out;
}

Slices<3> threeSliceHorizontal(float textureWidth, float textureHeight, float first, float second,
                               float width, float height) {
  const float capScale = textureHeight > 0 ? height / textureHeight : 0;
  const Spans h = spans(textureWidth, first, second, width, capScale);
  Slices<3> out;
  for (int col = 0; col < 3; ++col) {
    add(out, Rect{h.source[col], 0, h.source[col + 1] - h.source[col], textureHeight},
        Rect{h.dest[col], 0, h.dest[col + 1] - h.dest[col], height});
  }
  return out;
}

}  // namespace engine
