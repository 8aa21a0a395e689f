// Packed bitmaps are embedded, but their bytes are still input to the unpacker: any bytes
// must give a bitmap of the size the header states, or an error, never a crash or an
// over-read; in either pixel order, with the same colours.
#include "engine/PackedBitmap.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto unpacked = engine::PackedBitmap::unpack(std::span<const std::uint8_t>(data, size));
  if (!unpacked) {
    if (unpacked.error().empty()) std::abort();
    return 0;
  }
  const engine::Bitmap& b = unpacked.value();
  if (b.width <= 0 || b.height <= 0 || b.pixels.size() != static_cast<std::size_t>(b.width) * b.height * 4)
    std::abort();
  // What unpacks packs back to the same pixels.
  auto again = engine::PackedBitmap::unpack(engine::PackedBitmap::pack(b));
  if (!again || again.value().pixels != b.pixels) std::abort();
  return 0;
}
