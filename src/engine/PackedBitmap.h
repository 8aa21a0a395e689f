#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/Bitmap.h"
#include "platform/Result.h"

namespace engine {

// A bitmap stored as its raw BGRA pixels (the order both renderers take, so that unpacking
// is a straight copy) compressed with LZ4 in bands of rows, behind a 16-byte header
// ("VLPK", format version 3, width, height; little-endian) and each band's packed size. Every picture of the
// application is stored in this form, made at build time from its SVG source: it unpacks an order of
// magnitude faster than a PNG inflates, and the launch waits for the atlases.
class PackedBitmap {
 public:
  static constexpr int MAX_SIDE = 16384;

  // A packed bitmap checked as far as its header, and kept to be unpacked later, as often
  // as needed (a texture unpacks it straight into each GPU copy it makes).
  struct Pixels {
    std::span<const std::uint8_t> bytes;
    std::shared_ptr<const std::vector<std::uint8_t>> owned;  // holds `bytes` when they are not static
    int width = 0;
    int height = 0;
  };

  // How hard packing works: the smallest bytes for pictures packed once at build time, or
  // about five times faster, a little larger, for pictures packed while a frame waits.
  enum class Effort { Smallest, Fastest };

  static std::vector<std::uint8_t> pack(const Bitmap& bitmap, Effort effort = Effort::Smallest);
  static platform::Result<Bitmap> unpack(std::span<const std::uint8_t> packed);

  // Bytes that live as long as the process (embedded files).
  static platform::Result<Pixels> open(std::span<const std::uint8_t> staticBytes);
  static platform::Result<Pixels> open(std::vector<std::uint8_t> bytes);
  // Unpacks into rows `pitch` bytes apart (at least width * 4), straight alpha. True
  // when every pixel is opaque.
  static platform::Result<bool> unpackInto(const Pixels& pixels, std::uint8_t* destination, int pitch);
  // Unpacks only the region `width` x `height` at `x`, `y` (inside the picture), through
  // one band of scratch memory, into rows `pitch` bytes apart. True when every pixel of
  // the region is opaque.
  static platform::Result<bool> unpackRegion(const Pixels& pixels, int x, int y, int width, int height,
                                             std::uint8_t* destination, int pitch);
};

}  // namespace engine
