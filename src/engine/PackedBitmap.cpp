#include "engine/PackedBitmap.h"

#include <lz4.h>
#include <lz4hc.h>

#include <algorithm>
#include <array>
#include <limits>
#include <string>

namespace engine {

namespace {

constexpr std::array<std::uint8_t, 4> MAGIC = {'V', 'L', 'P', 'K'};
constexpr std::uint32_t VERSION = 1;
constexpr std::size_t HEADER_SIZE = 16;

void putU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

std::uint32_t getU32(std::span<const std::uint8_t> in, std::size_t at) {
  return static_cast<std::uint32_t>(in[at]) | static_cast<std::uint32_t>(in[at + 1]) << 8 |
         static_cast<std::uint32_t>(in[at + 2]) << 16 | static_cast<std::uint32_t>(in[at + 3]) << 24;
}

}  // namespace

std::vector<std::uint8_t> PackedBitmap::pack(const Bitmap& bitmap) {
  if (bitmap.order != PixelOrder::RGBA) {
    Bitmap rgba = bitmap;
    rgba.convertTo(PixelOrder::RGBA);
    return pack(rgba);
  }
  std::vector<std::uint8_t> out(MAGIC.begin(), MAGIC.end());
  putU32(out, VERSION);
  putU32(out, static_cast<std::uint32_t>(bitmap.width));
  putU32(out, static_cast<std::uint32_t>(bitmap.height));
  const int rawSize = static_cast<int>(bitmap.pixels.size());
  out.resize(HEADER_SIZE + static_cast<std::size_t>(LZ4_compressBound(rawSize)));
  const int packed = LZ4_compress_HC(reinterpret_cast<const char*>(bitmap.pixels.data()),
                                     reinterpret_cast<char*>(out.data() + HEADER_SIZE), rawSize,
                                     static_cast<int>(out.size() - HEADER_SIZE), LZ4HC_CLEVEL_DEFAULT);
  out.resize(HEADER_SIZE + static_cast<std::size_t>(packed));
  return out;
}

platform::Result<Bitmap> PackedBitmap::unpack(std::span<const std::uint8_t> packed, PixelOrder order) {
  if (packed.size() < HEADER_SIZE || !std::equal(MAGIC.begin(), MAGIC.end(), packed.begin()))
    return platform::Error{"not a packed bitmap"};
  if (const std::uint32_t version = getU32(packed, 4); version != VERSION)
    return platform::Error{"packed bitmap version " + std::to_string(version) + " is not supported"};
  const std::uint32_t width = getU32(packed, 8);
  const std::uint32_t height = getU32(packed, 12);
  if (width == 0 || height == 0 || width > MAX_SIDE || height > MAX_SIDE)
    return platform::Error{"packed bitmap size " + std::to_string(width) + " x " + std::to_string(height) +
                           " is out of range"};
  const std::size_t compressed = packed.size() - HEADER_SIZE;
  if (compressed > static_cast<std::size_t>(std::numeric_limits<int>::max()))
    return platform::Error{"packed bitmap data is too large"};
  // LZ4 never packs better than 255 to 1: a shorter body cannot hold the pixels, and is
  // refused before the bitmap is allocated.
  const std::uint64_t rawBytes = std::uint64_t{width} * height * 4;
  if (rawBytes > std::uint64_t{compressed} * 255 + 16)
    return platform::Error{"packed bitmap data is truncated"};
  // LZ4 writes every byte, or the result is refused below.
  Bitmap bitmap = Bitmap::uninitialised(static_cast<int>(width), static_cast<int>(height));
  const int rawSize = static_cast<int>(bitmap.pixels.size());
  const int unpacked = LZ4_decompress_safe(reinterpret_cast<const char*>(packed.data() + HEADER_SIZE),
                                           reinterpret_cast<char*>(bitmap.pixels.data()),
                                           static_cast<int>(compressed), rawSize);
  if (unpacked != rawSize) return platform::Error{"packed bitmap data is damaged or truncated"};
  bitmap.convertTo(order);
  return bitmap;
}

}  // namespace engine
