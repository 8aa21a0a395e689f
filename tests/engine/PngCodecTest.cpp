/*
 * Writes small bitmaps to PNG files in the build folder and reads them back with a separate test
 * helper, so the encoder is not judged by its own decoder. The failure cases expect an error
 * status for a bad path, an empty bitmap and a pixel buffer that is too short.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

#include "engine/PngCodec.h"
#include "support/PngFile.h"

namespace engine {
namespace {

// Straight alpha survives the trip: transparent, half-covered and opaque pixels.
Bitmap sample() {
  // The third pixel has alpha 0 but blue 255; premultiplying on the way would lose that blue.
  Bitmap b(3, 2);
  const std::uint8_t pixels[] = {255, 0,  0,  255, 0,   255, 0,  128, 0, 0, 255, 0,
                                 10,  20, 30, 40,  200, 100, 50, 255, 1, 2, 3,   1};
  b.pixels.assign(std::begin(pixels), std::end(pixels));
  return b;
}

TEST(PngCodec, WritesABitmapThatReadsBackPixelForPixel) {
  const auto file = std::filesystem::path(VL_BINARY_DIR) / "engine-png-codec-test.png";
  const Bitmap original = sample();
  const platform::Status written = PngCodec::encode(original, file);
  ASSERT_TRUE(written.ok()) << written.error();
  const auto decoded = testing_support::readPng(file);
  // Removed before the checks on the decoded picture, so a failure there leaves no file behind.
  std::filesystem::remove(file);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, 3);
  EXPECT_EQ(decoded->height, 2);
  EXPECT_EQ(decoded->pixels, original.pixels);
  EXPECT_EQ(decoded->colorAt(0, 0), (Color{0, 0, 255, 255}));  // blue first in memory
}

TEST(PngCodec, AnEmptyImageOrAnUnwritablePlaceIsAnError) {
  const auto nowhere = std::filesystem::path(VL_BINARY_DIR) / "no-such-folder" / "frame.png";
  const platform::Status unwritable = PngCodec::encode(sample(), nowhere);
  ASSERT_FALSE(unwritable.ok());
  EXPECT_NE(unwritable.error().find(nowhere.string()), std::string::npos) << unwritable.error();
  EXPECT_FALSE(std::filesystem::exists(nowhere));

  EXPECT_FALSE(PngCodec::encode(Bitmap(), std::filesystem::path(VL_BINARY_DIR) / "empty.png").ok());
  Bitmap short_(4, 4);
  // A 4 x 4 picture needs 64 bytes. With 10, the encoder has to refuse before it reads past the
  // end.
  short_.pixels.resize(10);
  EXPECT_FALSE(PngCodec::encode(short_, std::filesystem::path(VL_BINARY_DIR) / "short.png").ok());
}

}  // namespace
}  // namespace engine
