#pragma once

#include "kit/Layout.h"

namespace kit {

// Children tied to the container's edges, or to the facing edge of another child, by
// their AnchorData. A child tied on both sides of an axis is stretched between them;
// one tied to a centre is centred on it with that offset; an untied axis keeps the
// child at 0. A child that names itself, a missing child, or a cycle of children is a
// programming error: asserted in debug builds, and the tie is ignored otherwise.
class AnchorLayout : public Layout {
 public:
  LayoutResult layout(std::span<const LayoutItem> items, const LayoutBounds& bounds) const override;
};

}  // namespace kit
