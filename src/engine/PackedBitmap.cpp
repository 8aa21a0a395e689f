/*
 * Stores a bitmap as a header, a table of packed sizes and one LZ4 block per band of rows, and
 * turns such bytes back into pixels. Reading goes through readHeader first, which checks the sizes
 * and the table against the data; the unpacking functions index the bytes without repeating those
 * checks, so they need a Pixels that came from there. Whole pictures and regions both end in
 * decompressBand, which handles one band at a time.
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
// Version 1 held RGBA, version 2 one block for the whole picture; nothing of either is
// left, so they are refused like any other.
constexpr std::uint32_t VERSION = 3;
// Four 4-byte fields: the magic at offset 0, the version at 4, the width at 8 and the height at
// 12.
constexpr std::size_t HEADER_SIZE = 16;
// Rows are packed in bands, each its own LZ4 block, so that a region of a large picture
// unpacks through one band's worth of memory instead of the whole picture.
constexpr int BAND_ROWS = 16;

// Appends the low byte first whatever the host's byte order: 300 (0x12C) becomes 2C 01 00 00.
void putU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// Does no bounds check, so the caller must know that `at` + 4 bytes exist. Each byte is widened
// before its shift, as a plain int would overflow on a top byte of 128 or more.
std::uint32_t getU32(std::span<const std::uint8_t> in, std::size_t at) {
  return static_cast<std::uint32_t>(in[at]) | static_cast<std::uint32_t>(in[at + 1]) << 8 |
         static_cast<std::uint32_t>(in[at + 2]) << 16 | static_cast<std::uint32_t>(in[at + 3]) << 24;
}

// Rounds up, so the last band may be short: 40 rows give (40 + 15) / 16 = 3 bands of 16, 16 and 8
// rows.
int bandCount(int height) {
  return (height + BAND_ROWS - 1) / BAND_ROWS;
}

// Where the bands start: after the header, one 32-bit packed size a band.
std::size_t bandsStart(int height) {
  return HEADER_SIZE + static_cast<std::size_t>(bandCount(height)) * 4;
}

}  // namespace

std::vector<std::uint8_t> PackedBitmap::pack(const Bitmap& bitmap, Effort effort) {
  std::vector<std::uint8_t> out(MAGIC.begin(), MAGIC.end());
  putU32(out, VERSION);
  putU32(out, static_cast<std::uint32_t>(bitmap.width));
  putU32(out, static_cast<std::uint32_t>(bitmap.height));
  const int bands = bandCount(bitmap.height);
  // Leaves room for the size table, whose entries are known only once each band is packed.
  out.resize(bandsStart(bitmap.height));
  const int rowBytes = bitmap.width * 4;
  for (int band = 0; band < bands; ++band) {
    const int rows = std::min(BAND_ROWS, bitmap.height - band * BAND_ROWS);
    const int rawSize = rows * rowBytes;
    const std::size_t at = out.size();
    // Grows to LZ4's worst case so that a band that doesn't compress still fits; the excess is cut
    // off below. The pointer into `out` is taken after this, since growing may move the buffer.
    out.resize(at + static_cast<std::size_t>(LZ4_compressBound(rawSize)));
    const char* source = reinterpret_cast<const char*>(bitmap.pixels.data() +
                                                       static_cast<std::size_t>(band) * BAND_ROWS * rowBytes);
    char* target = reinterpret_cast<char*>(out.data() + at);
    const int room = static_cast<int>(out.size() - at);
    // Both compressors write the same block format, so the effort isn't recorded and unpacking
    // doesn't depend on it.
    const int packed = effort == Effort::Smallest
                           ? LZ4_compress_HC(source, target, rawSize, room, LZ4HC_CLEVEL_DEFAULT)
                           : LZ4_compress_default(source, target, rawSize, room);
    out.resize(at + static_cast<std::size_t>(packed));
    const auto size = static_cast<std::uint32_t>(packed);
    for (int i = 0; i < 4; ++i)
      out[HEADER_SIZE + static_cast<std::size_t>(band) * 4 + i] = static_cast<std::uint8_t>(size >> (8 * i));
  }
  return out;
}

namespace {

// The result borrows `packed` and owns nothing; a caller that hands it on must see that the bytes
// stay alive.
platform::Result<PackedBitmap::Pixels> readHeader(std::span<const std::uint8_t> packed) {
  if (packed.size() < HEADER_SIZE || !std::equal(MAGIC.begin(), MAGIC.end(), packed.begin()))
    return platform::Error{"not a packed bitmap"};
  const std::uint32_t version = getU32(packed, 4);
  if (version != VERSION)
    return platform::Error{"packed bitmap version " + std::to_string(version) + " is not supported"};
  const std::uint32_t width = getU32(packed, 8);
  const std::uint32_t height = getU32(packed, 12);
  // With both sides bounded, the casts to int below are exact and a band's raw size, at most 16 *
  // 16384 * 4 bytes, fits an int.
  if (width == 0 || height == 0 || width > PackedBitmap::MAX_SIDE || height > PackedBitmap::MAX_SIDE)
    return platform::Error{"packed bitmap size " + std::to_string(width) + " x " + std::to_string(height) +
                           " is out of range"};
  const int h = static_cast<int>(height);
  // The whole size table must be there before the loop reads from it.
  if (packed.size() < bandsStart(h)) return platform::Error{"packed bitmap data is truncated"};
  // Every band's block must lie inside the data and, as LZ4 never packs better than 255
  // to 1, be long enough to hold its rows: checked before anything is allocated.
  std::uint64_t total = bandsStart(h);
  for (int band = 0; band < bandCount(h); ++band) {
    const std::uint32_t size = getU32(packed, HEADER_SIZE + static_cast<std::size_t>(band) * 4);
    const std::uint64_t rows = static_cast<std::uint64_t>(std::min(BAND_ROWS, h - band * BAND_ROWS));
    // For a full band 100 pixels wide, 6400 raw bytes, a block of 25 bytes is refused (25 * 255 +
    // 16 = 6391) and one of 26 passes. The sum is done in 64 bits because a size near the 32-bit
    // limit would wrap.
    if (size == 0 || rows * width * 4 > std::uint64_t{size} * 255 + 16)
      return platform::Error{"packed bitmap data is truncated"};
    total += size;
  }
  // An exact match refuses trailing bytes too, and means that the offsets summed from the table
  // stay inside the data.
  if (total != packed.size()) return platform::Error{"packed bitmap data is damaged or truncated"};
  return PackedBitmap::Pixels{packed, nullptr, static_cast<int>(width), static_cast<int>(height)};
}

// Unpacks the band's rows into `destination`, packed tight.
platform::Status decompressBand(const PackedBitmap::Pixels& pixels, int band, std::uint8_t* destination) {
  // No offsets are stored, so a band's start is found by adding up the sizes of those before it.
  std::size_t at = bandsStart(pixels.height);
  for (int b = 0; b < band; ++b) at += getU32(pixels.bytes, HEADER_SIZE + static_cast<std::size_t>(b) * 4);
  const std::uint32_t size = getU32(pixels.bytes, HEADER_SIZE + static_cast<std::size_t>(band) * 4);
  const int rows = std::min(BAND_ROWS, pixels.height - band * BAND_ROWS);
  const int rawSize = rows * pixels.width * 4;
  const int unpacked =
      LZ4_decompress_safe(reinterpret_cast<const char*>(pixels.bytes.data() + at),
                          reinterpret_cast<char*>(destination), static_cast<int>(size), rawSize);
  // LZ4 returns a negative number for malformed input and never writes past `rawSize`; a block
  // that yields too few bytes is refused here as well.
  if (unpacked != rawSize) return platform::Error{"packed bitmap data is damaged or truncated"};
  return {};
}

platform::Status decompress(const PackedBitmap::Pixels& pixels, std::uint8_t* destination) {
  // Only the last band can be short, so each one starts a whole number of full bands into the
  // destination.
  const std::size_t bandBytes = static_cast<std::size_t>(BAND_ROWS) * pixels.width * 4;
  for (int band = 0; band < bandCount(pixels.height); ++band)
    if (const platform::Status done = decompressBand(pixels, band, destination + band * bandBytes); !done)
      return done;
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

platform::Result<PackedBitmap::Pixels> PackedBitmap::open(std::span<const std::uint8_t> staticBytes) {
  return readHeader(staticBytes);
}

platform::Result<PackedBitmap::Pixels> PackedBitmap::open(std::vector<std::uint8_t> bytes) {
  // The bytes move into shared storage before the header is read, so that the span points at
  // memory that outlives this call. Copies of the Pixels share it.
  auto owned = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
  auto pixels = readHeader(*owned);
  if (!pixels) return platform::Error{pixels.error()};
  pixels.value().owned = std::move(owned);
  return pixels;
}

platform::Result<bool> PackedBitmap::unpackInto(const Pixels& pixels, std::uint8_t* destination, int pitch) {
  const int rowBytes = pixels.width * 4;
  if (pitch < rowBytes) return platform::Error{"packed bitmap: the destination rows are too short"};
  std::vector<std::uint8_t> scratch;
  std::uint8_t* raw = destination;
  // LZ4 writes rows without gaps. Only when the destination's rows are spaced wider is the picture
  // unpacked aside and copied row by row.
  if (pitch != rowBytes) {
    scratch.resize(static_cast<std::size_t>(rowBytes) * pixels.height);
    raw = scratch.data();
  }
  if (const platform::Status done = decompress(pixels, raw); !done) return platform::Error{done.error()};
  bool opaque = true;
  for (int y = 0; y < pixels.height; ++y) {
    std::uint8_t* row = destination + static_cast<std::size_t>(y) * pitch;
    if (raw != destination) std::memcpy(row, raw + static_cast<std::size_t>(y) * rowBytes, rowBytes);
    // Looked at while the row is fresh in the cache.
    opaque = opaque && Bitmap::allOpaque(row, static_cast<std::size_t>(pixels.width));
  }
  return opaque;
}

platform::Result<bool> PackedBitmap::unpackRegion(const Pixels& pixels, int x, int y, int width, int height,
                                                  std::uint8_t* destination, int pitch) {
  if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > pixels.width || y + height > pixels.height)
    return platform::Error{"packed bitmap: the region lies outside the picture"};
  if (pitch < width * 4) return platform::Error{"packed bitmap: the destination rows are too short"};
  const std::size_t rowBytes = static_cast<std::size_t>(pixels.width) * 4;
  std::vector<std::uint8_t> band(rowBytes * BAND_ROWS);
  bool opaque = true;
  // Visits just the bands the region touches: rows 20 to 49 (y 20, height 30) need bands 1, 2 and
  // 3, taking rows 20-31, 32-47 and 48-49 from them.
  for (int b = y / BAND_ROWS; b * BAND_ROWS < y + height; ++b) {
    if (const platform::Status done = decompressBand(pixels, b, band.data()); !done)
      return platform::Error{done.error()};
    const int first = std::max(y, b * BAND_ROWS);
    const int last = std::min(y + height, (b + 1) * BAND_ROWS);
    for (int row = first; row < last; ++row) {
      std::uint8_t* out = destination + static_cast<std::size_t>(row - y) * pitch;
      // The source row counts from the band's top, the destination row from the region's.
      std::memcpy(out, band.data() + static_cast<std::size_t>(row - b * BAND_ROWS) * rowBytes + x * 4,
                  static_cast<std::size_t>(width) * 4);
      opaque = opaque && Bitmap::allOpaque(out, static_cast<std::size_t>(width));
    }
  }
  return opaque;
}

}  // namespace engine
