#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/Bitmap.h"
#include "platform/Result.h"

namespace engine {

// A bitmap stored as its raw RGBA pixels compressed with LZ4, behind a 16-byte header
// ("VLPK", format version, width, height; little-endian). The atlases are embedded in this
// form because it unpacks an order of magnitude faster than PNG inflates, and the launch
// waits for both atlases.
class PackedBitmap {
 public:
  static constexpr int MAX_SIDE = 16384;

  // The file holds RGBA whatever the bitmap's order.
  static std::vector<std::uint8_t> pack(const Bitmap& bitmap);
  // The bitmap in `order`; BGRA is reordered right after unpacking, still off the main
  // thread when unpacking is, so that the renderer takes the pixels as they are.
  static platform::Result<Bitmap> unpack(std::span<const std::uint8_t> packed,
                                         PixelOrder order = PixelOrder::RGBA);
};

}  // namespace engine
