/*
 * Checks the byte-level helpers on raw pixel arrays first, then the bitmap that stores its colours
 * in a stated order. Expected values are written out byte by byte, so an error in the swap cannot
 * hide behind a matching error in reading. The last test covers how bitmaps begin: zeroed,
 * uninitialised or empty.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/Bitmap.h"
#include "engine/PixelOrder.h"

namespace engine {
namespace {

// Multiplying by the odd number 11 gives 256 different values before any repeats. Pixel 0 is 3,
// 14, 25, 36 and must become 25, 14, 3, 36 when swapped.
std::vector<std::uint8_t> numbered(std::size_t pixels) {
  std::vector<std::uint8_t> bytes(pixels * 4);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 11 + 3);
  return bytes;
}

// Counts on both sides of the four-pixel steps, so that the tail is covered too.
TEST(PixelOrder, SwappingExchangesTheFirstAndThirdByteOfEveryPixel) {
  for (std::size_t count : {0u, 1u, 3u, 4u, 5u, 8u, 17u}) {
    const std::vector<std::uint8_t> src = numbered(count);
    std::vector<std::uint8_t> copied(src.size());
    swapRedAndBlue(copied.data(), src.data(), count);
    std::vector<std::uint8_t> inPlace = src;
    // Source and destination may be the same array, so a pixel has to be read before it is
    // overwritten.
    swapRedAndBlue(inPlace.data(), inPlace.data(), count);
    for (std::size_t p = 0; p < count; ++p) {
      const std::uint8_t* s = &src[p * 4];
      const std::vector<std::uint8_t> expected{s[2], s[1], s[0], s[3]};
      EXPECT_EQ(std::vector<std::uint8_t>(copied.begin() + p * 4, copied.begin() + p * 4 + 4), expected)
          << count << " pixels, pixel " << p;
    }
    EXPECT_EQ(inPlace, copied) << count;
  }
}

// Only the fourth byte of each pixel counts, wherever the one translucent pixel is.
TEST(PixelOrder, PixelsAreOpaqueWhenEveryAlphaIs255) {
  EXPECT_TRUE(allOpaque(nullptr, 0));
  for (std::size_t count : {1u, 7u, 37u}) {
    std::vector<std::uint8_t> bytes(count * 4, 0);  // black, and every colour byte zero
    for (std::size_t i = 0; i < count; ++i) bytes[i * 4 + 3] = 255;
    EXPECT_TRUE(allOpaque(bytes.data(), count)) << count;
    // First, middle and last pixel: 0, 18 and 36 of 37. For a count of 1 all three are pixel 0.
    for (std::size_t at : {std::size_t{0}, count / 2, count - 1}) {
      bytes[at * 4 + 3] = 254;
      EXPECT_FALSE(allOpaque(bytes.data(), count)) << count << " at " << at;
      // When at is 0 this asks about no pixels, which counts as opaque, as with the null pointer
      // above.
      EXPECT_TRUE(allOpaque(bytes.data(), at)) << "the pixels before it";
      // Restored so that the next position is again the single translucent one.
      bytes[at * 4 + 3] = 255;
    }
  }
}

TEST(PixelOrder, ABitmapReadsAndWritesColoursInItsOwnOrder) {
  const Color c{0x9F, 0x30, 0x4D, 0x80};
  Bitmap bgra(2, 1, PixelOrder::BGRA);
  bgra.setColorAt(1, 0, c);
  // Pixel 1 starts at byte 4. Red 0x9F and blue 0x4D trade places in memory, while green and alpha
  // keep theirs.
  EXPECT_EQ((std::vector<std::uint8_t>(bgra.pixels.begin() + 4, bgra.pixels.end())),
            (std::vector<std::uint8_t>{0x4D, 0x30, 0x9F, 0x80}));
  EXPECT_EQ(bgra.colorAt(1, 0), c);
  EXPECT_EQ(bgra.colorAt(0, 0), (Color{0, 0, 0, 0}));

  bgra.convertTo(PixelOrder::RGBA);
  EXPECT_EQ(bgra.order, PixelOrder::RGBA);
  EXPECT_EQ((std::vector<std::uint8_t>(bgra.pixels.begin() + 4, bgra.pixels.end())),
            (std::vector<std::uint8_t>{0x9F, 0x30, 0x4D, 0x80}));
  EXPECT_EQ(bgra.colorAt(1, 0), c);
  // A conversion that swapped without looking at the current order would turn the colour back
  // here.
  bgra.convertTo(PixelOrder::RGBA);  // already so: unchanged
  EXPECT_EQ(bgra.colorAt(1, 0), c);
}

TEST(PixelOrder, NewBitmapsAreTransparentUnlessAskedForUninitialisedPixels) {
  const Bitmap zeroed(3, 2);
  EXPECT_EQ(zeroed.order, PixelOrder::RGBA);
  EXPECT_EQ(zeroed.pixels, Bitmap::Pixels(3 * 2 * 4, 0));

  const Bitmap raw = Bitmap::uninitialised(3, 2, PixelOrder::BGRA);
  EXPECT_EQ(raw.width, 3);
  EXPECT_EQ(raw.height, 2);
  EXPECT_EQ(raw.order, PixelOrder::BGRA);
  // Just the size is checked, because the contents of uninitialised pixels are unspecified.
  EXPECT_EQ(raw.pixels.size(), 3u * 2 * 4);

  // A negative side must give an empty bitmap; converted to an unsigned size, -1 would become
  // enormous.
  for (const Bitmap& none : {Bitmap(0, 5), Bitmap(-1, 5), Bitmap::uninitialised(4, 0)}) {
    EXPECT_TRUE(none.empty());
    EXPECT_TRUE(none.pixels.empty());
  }
}

}  // namespace
}  // namespace engine
