#pragma once

#include <array>
#include <cstddef>

#include "engine/Rect.h"

namespace engine {

// Where one axis of a sliced picture is cut: `count` edges bound `count - 1` spans, each
// the same part of the picture in the texture (`source`) and in the image (`dest`). The
// edges never decrease; a span with no size in the image is drawn as nothing. Neighbouring
// spans share one edge value, which is what lets the renderer make them meet exactly.
struct SliceCuts {
  std::array<float, 4> source{};
  std::array<float, 4> dest{};
  std::size_t count = 0;
};

// The pieces of a sliced picture are the cells between its column and its row cuts.
struct SliceGrid {
  SliceCuts columns;
  SliceCuts rows;
};

// Nine-slice: `centre` (texture pixels) stretches both ways, the corners keep their size,
// the edges stretch along their length. When the target is smaller than the two fixed
// borders of an axis, those borders shrink in proportion and the centre vanishes.
SliceGrid nineSlice(float textureWidth, float textureHeight, const Rect& centre, float width, float height);

// Horizontal three-slice: the first `first` pixels and the part after `first + second`
// are caps, the middle stretches. The caps scale with the height (target height over
// texture height) so they keep their shape, and shrink further to fit a narrow target.
SliceGrid threeSliceHorizontal(float textureWidth, float textureHeight, float first, float second,
                               float width, float height);

}  // namespace engine
