/*
 * Checks the pixel storage of Bitmap: four bytes for each pixel, in a fixed order, with alpha
 * last. The tests write or read the raw bytes directly, so they hold the memory layout itself and
 * not just the colour accessors.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/Bitmap.h"

namespace engine {
namespace {

// Only the fourth byte of each pixel counts, wherever the one translucent pixel is.
TEST(Bitmap, PixelsAreOpaqueWhenEveryAlphaIs255) {
  EXPECT_TRUE(Bitmap::allOpaque(nullptr, 0));
  // None of these counts divides by four or eight, so a check that works in blocks must also
  // handle the remainder.
  for (std::size_t count : {1u, 7u, 37u}) {
    std::vector<std::uint8_t> bytes(count * 4, 0);  // black, and every colour byte zero
    for (std::size_t i = 0; i < count; ++i) bytes[i * 4 + 3] = 255;
    EXPECT_TRUE(Bitmap::allOpaque(bytes.data(), count)) << count;
    for (std::size_t at : {std::size_t{0}, count / 2, count - 1}) {
      bytes[at * 4 + 3] = 254;
      EXPECT_FALSE(Bitmap::allOpaque(bytes.data(), count)) << count << " at " << at;
      // With at 0 this is a run of no pixels, which counts as opaque.
      EXPECT_TRUE(Bitmap::allOpaque(bytes.data(), at)) << "the pixels before it";
      bytes[at * 4 + 3] = 255;
    }
  }
}

TEST(Bitmap, ColoursLieBlueGreenRedAlphaInMemory) {
  // Four different bytes, so any swap of channels shows. Pixel 1 starts at byte 4.
  const Color c{0x9F, 0x30, 0x4D, 0x80};
  Bitmap b(2, 1);
  b.setColorAt(1, 0, c);
  EXPECT_EQ((std::vector<std::uint8_t>(b.pixels.begin() + 4, b.pixels.end())),
            (std::vector<std::uint8_t>{0x4D, 0x30, 0x9F, 0x80}));
  EXPECT_EQ(b.colorAt(1, 0), c);
  EXPECT_EQ(b.colorAt(0, 0), (Color{0, 0, 0, 0}));
}

TEST(Bitmap, NewBitmapsAreTransparentUnlessAskedForUninitialisedPixels) {
  const Bitmap zeroed(3, 2);
  EXPECT_EQ(zeroed.pixels, Bitmap::Pixels(3 * 2 * 4, 0));

  const Bitmap raw = Bitmap::uninitialised(3, 2);
  EXPECT_EQ(raw.width, 3);
  EXPECT_EQ(raw.height, 2);
  // Only the size is checked, because the contents are unspecified.
  EXPECT_EQ(raw.pixels.size(), 3u * 2 * 4);

  for (const Bitmap& none : {Bitmap(0, 5), Bitmap(-1, 5), Bitmap::uninitialised(4, 0)}) {
    EXPECT_TRUE(none.empty());
    EXPECT_TRUE(none.pixels.empty());
  }
}

}  // namespace
}  // namespace engine
