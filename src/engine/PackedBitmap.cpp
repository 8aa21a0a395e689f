/*
 * Packs a bitmap as a 16-byte header followed by one LZ4 block of its pixels, and unpacks it
 * again. Both unpack() and open() go through readHeader(), which checks the sizes before any pixel
 * memory is allocated; the pixels themselves are checked only when decompress() runs. So a
 * successful open() does not yet mean that the data is whole: unpackInto() can still fail.
 */
#include "engine/PackedBitmap.h"

#include <lz4.h>
#include <lz4hc.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <string>

namespace engine {

namespace {

constexpr std::array<std::uint8_t, 4> MAGIC = {'V', 'L', 'P', 'K'};
// Version 1 held RGBA; nothing of it is left, so it is refused like any other.
constexpr std::uint32_t VERSION = 2;
// Four fields of four bytes: magic, version, width and height.
constexpr std::size_t HEADER_SIZE = 16;

// Low byte first on any machine: 640 is written as 128, 2, 0, 0.
void putU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// Does no range check: the caller makes sure that four bytes follow `at`, as readHeader() does by
// testing the size first.
std::uint32_t getU32(std::span<const std::uint8_t> in, std::size_t at) {
  return static_cast<std::uint32_t>(in[at]) | static_cast<std::uint32_t>(in[at + 1]) << 8 |
         static_cast<std::uint32_t>(in[at + 2]) << 16 | static_cast<std::uint32_t>(in[at + 3]) << 24;
}

}  // namespace

std::vector<std::uint8_t> PackedBitmap::pack(const Bitmap& bitmap) {
  std::vector<std::uint8_t> out(MAGIC.begin(), MAGIC.end());
  putU32(out, VERSION);
  putU32(out, static_cast<std::uint32_t>(bitmap.width));
  putU32(out, static_cast<std::uint32_t>(bitmap.height));
  const int rawSize = static_cast<int>(bitmap.pixels.size());
  // Makes room for LZ4's worst case, which is larger than the input; the resize after packing cuts
  // it to what was used.
  out.resize(HEADER_SIZE + static_cast<std::size_t>(LZ4_compressBound(rawSize)));
  // The high-compression packer takes longer but writes the ordinary LZ4 block format, so
  // decompress() needs no special case.
  const int packed = LZ4_compress_HC(reinterpret_cast<const char*>(bitmap.pixels.data()),
                                     reinterpret_cast<char*>(out.data() + HEADER_SIZE), rawSize,
                                     static_cast<int>(out.size() - HEADER_SIZE), LZ4HC_CLEVEL_DEFAULT);
  out.resize(HEADER_SIZE + static_cast<std::size_t>(packed));
  return out;
}

namespace {

platform::Result<PackedBitmap::Pixels> readHeader(std::span<const std::uint8_t> packed) {
  if (packed.size() < HEADER_SIZE || !std::equal(MAGIC.begin(), MAGIC.end(), packed.begin()))
    return platform::Error{"not a packed bitmap"};
  const std::uint32_t version = getU32(packed, 4);
  if (version != VERSION)
    return platform::Error{"packed bitmap version " + std::to_string(version) + " is not supported"};
  const std::uint32_t width = getU32(packed, 8);
  const std::uint32_t height = getU32(packed, 12);
  if (width == 0 || height == 0 || width > PackedBitmap::MAX_SIDE || height > PackedBitmap::MAX_SIDE)
    return platform::Error{"packed bitmap size " + std::to_string(width) + " x " + std::to_string(height) +
                           " is out of range"};
  const std::size_t compressed = packed.size() - HEADER_SIZE;
  // LZ4 takes its sizes as int, and decompress() casts this one without looking again.
  if (compressed > static_cast<std::size_t>(std::numeric_limits<int>::max()))
    return platform::Error{"packed bitmap data is too large"};
  // LZ4 never packs better than 255 to 1: a shorter body cannot hold the pixels, and is
  // refused before anything is allocated for them.
  const std::uint64_t rawBytes = std::uint64_t{width} * height * 4;
  // For 640 x 1136 the pixels take 2,908,160 bytes. A body of 11,404 bytes allows at most
  // 2,908,036 and is refused; one of 11,405 passes.
  if (rawBytes > std::uint64_t{compressed} * 255 + 16)
    return platform::Error{"packed bitmap data is truncated"};
  return PackedBitmap::Pixels{packed, nullptr, static_cast<int>(width), static_cast<int>(height)};
}

platform::Status decompress(const PackedBitmap::Pixels& pixels, std::uint8_t* destination) {
  const int rawSize = pixels.width * pixels.height * 4;
  const int unpacked = LZ4_decompress_safe(reinterpret_cast<const char*>(pixels.bytes.data() + HEADER_SIZE),
                                           reinterpret_cast<char*>(destination),
                                           static_cast<int>(pixels.bytes.size() - HEADER_SIZE), rawSize);
  // LZ4 returns a negative number for broken input and the byte count otherwise, so this one
  // comparison catches both damage and a block that ends early.
  if (unpacked != rawSize) return platform::Error{"packed bitmap data is damaged or truncated"};
  return {};
}

}  // namespace

platform::Result<Bitmap> PackedBitmap::unpack(std::span<const std::uint8_t> packed) {
  auto pixels = readHeader(packed);
  if (!pixels) return platform::Error{pixels.error()};
  // LZ4 writes every byte, or the result is refused below.
  Bitmap bitmap = Bitmap::uninitialised(pixels.value().width, pixels.value().height);
  if (const platform::Status done = decompress(pixels.value(), bitmap.pixels.data()); !done)
    return platform::Error{done.error()};
  return bitmap;
}

// Copies nothing and leaves `owned` null: the caller's bytes must outlive the result.
platform::Result<PackedBitmap::Pixels> PackedBitmap::open(std::span<const std::uint8_t> staticBytes) {
  return readHeader(staticBytes);
}

platform::Result<PackedBitmap::Pixels> PackedBitmap::open(std::vector<std::uint8_t> bytes) {
  // The bytes move into shared storage before the header is read, so the result refers to their
  // final place, and `owned` then keeps them alive with it.
  auto owned = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
  auto pixels = readHeader(*owned);
  if (!pixels) return platform::Error{pixels.error()};
  pixels.value().owned = std::move(owned);
  return pixels;
}

// The value returned on success says whether every pixel is opaque. `destination` must hold
// `pitch` bytes for each row. On failure it may be partly written, since LZ4 can unpack straight
// into it.
platform::Result<bool> PackedBitmap::unpackInto(const Pixels& pixels, std::uint8_t* destination, int pitch) {
  const int rowBytes = pixels.width * 4;
  if (pitch < rowBytes) return platform::Error{"packed bitmap: the destination rows are too short"};
  std::vector<std::uint8_t> scratch;
  std::uint8_t* raw = destination;
  // LZ4 writes the rows with no gaps, so padded rows go through a scratch buffer. At width 100 and
  // pitch 512, row 2 is read from byte 800 and copied to byte 1024.
  if (pitch != rowBytes) {
    scratch.resize(static_cast<std::size_t>(rowBytes) * pixels.height);
    raw = scratch.data();
  }
  if (const platform::Status done = decompress(pixels, raw); !done) return platform::Error{done.error()};
  // After the first row with a see-through pixel the test is skipped, but the loop goes on because
  // the remaining rows may still need copying.
  bool opaque = true;
  for (int y = 0; y < pixels.height; ++y) {
    std::uint8_t* row = destination + static_cast<std::size_t>(y) * pitch;
    if (raw != destination) std::memcpy(row, raw + static_cast<std::size_t>(y) * rowBytes, rowBytes);
    // Looked at while the row is fresh in the cache.
    opaque = opaque && Bitmap::allOpaque(row, static_cast<std::size_t>(pixels.width));
  }
  return opaque;
}

}  // namespace engine
