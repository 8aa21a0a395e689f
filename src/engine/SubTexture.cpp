/*
 * Adds the parent's offset, so nested regions address root pixels: x 10 inside a parent at 100
 * becomes 110.
 */
#include "engine/SubTexture.h"

namespace engine {

SubTexture::SubTexture(const Texture& parent, Rect region, std::optional<Rect> frame)
    : Texture(Rect{parent.region().x + region.x, parent.region().y + region.y, region.width, region.height},
              frame),
      parent_(parent),
      root_(parent.root()) {}

}  // namespace engine
