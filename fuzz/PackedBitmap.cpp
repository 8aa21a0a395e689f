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
  // The renderer's order holds the same colours.
  auto reordered =
      engine::PackedBitmap::unpack(std::span<const std::uint8_t>(data, size), engine::PixelOrder::BGRA);
  if (!reordered || reordered.value().order != engine::PixelOrder::BGRA) std::abort();
  for (int y = 0; y < b.height; ++y) {
    for (int x = 0; x < b.width; ++x) {
      if (!(reordered.value().colorAt(x, y) == b.colorAt(x, y))) std::abort();
    }
  }
  return 0;
}
