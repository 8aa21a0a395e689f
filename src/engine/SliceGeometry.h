#pragma once

#include <array>
#include <cstddef>

#include "engine/Rect.h"

namespace engine {

// One piece of a sliced picture: the part of the texture (in its reported space) and
// where it goes in the image's space. Pieces with no area are left out of the count.
struct Slice {
  Rect source;
  Rect dest;
};

template <std::size_t N>
struct Slices {
  std::array<Slice, N> pieces{};
  std::size_t count = 0;
};

// Nine-slice: `centre` (texture pixels) stretches both ways, the corners keep their size,
// the edges stretch along their length. When the target is smaller than the two fixed
// borders of an axis, those borders shrink in proportion and the centre vanishes.
Slices<9> nineSlice(float textureWidth, float textureHeight, const Rect& centre, float width, float height);

// Horizontal three-slice: the first `first` pixels and the part after `first + second`
// are caps, the middle stretches. The caps scale with the height (target height over
// texture height) so they keep their shape, and shrink further to fit a narrow target.
Slices<3> threeSliceHorizontal(float textureWidth, float textureHeight, float first, float second,
                               float width, float height);

}  // namespace engine
