#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/PngCodec.h"
#include "engine/PngLibrary.h"
#include "support/LateBoundTable.h"

namespace engine {
namespace {

std::vector<std::uint8_t> readAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Straight alpha survives the trip: transparent, half-covered and opaque pixels.
Bitmap sample() {
  Bitmap b(3, 2);
  const std::uint8_t pixels[] = {255, 0,  0,  255, 0,   255, 0,  128, 0, 0, 255, 0,
                                 10,  20, 30, 40,  200, 100, 50, 255, 1, 2, 3,   1};
  b.pixels.assign(std::begin(pixels), std::end(pixels));
  return b;
}

TEST(PngLibrary, LoadsWithEveryEntryResolved) {
  const auto library = PngLibrary::get();
  ASSERT_TRUE(library.ok()) << library.error();
  EXPECT_EQ(testing_support::unresolvedEntries(static_cast<const PngFunctions&>(*library.value())), 0u);

  const auto missing = PngLibrary::load({.image = "libSDL2_image-vl-missing.so.0"});
  ASSERT_FALSE(missing.ok());
  EXPECT_NE(missing.error().find("libSDL2_image-vl-missing.so.0"), std::string::npos) << missing.error();
}

TEST(PngCodec, WritesABitmapThatReadsBackPixelForPixel) {
  const auto file = std::filesystem::path(VL_BINARY_DIR) / "engine-png-codec-test.png";
  const Bitmap original = sample();
  const platform::Status written = PngCodec::encode(original, file);
  ASSERT_TRUE(written.ok()) << written.error();
  const auto decoded = PngCodec::decode(readAll(file));
  std::filesystem::remove(file);
  ASSERT_TRUE(decoded.ok()) << decoded.error();
  EXPECT_EQ(decoded.value().width, 3);
  EXPECT_EQ(decoded.value().height, 2);
  EXPECT_EQ(decoded.value().pixels, original.pixels);

  // A bitmap in the renderer's order is written as the same picture.
  Bitmap bgra = original;
  bgra.convertTo(PixelOrder::BGRA);
  ASSERT_TRUE(PngCodec::encode(bgra, file).ok());
  const auto fromBgra = PngCodec::decode(readAll(file));
  std::filesystem::remove(file);
  ASSERT_TRUE(fromBgra.ok()) << fromBgra.error();
  EXPECT_EQ(fromBgra.value().pixels, original.pixels);
}

TEST(PngCodec, RefusesWhatIsNotAWholePng) {
  const auto file = std::filesystem::path(VL_BINARY_DIR) / "engine-png-codec-truncated.png";
  ASSERT_TRUE(PngCodec::encode(sample(), file).ok());
  std::vector<std::uint8_t> truncated = readAll(file);
  std::filesystem::remove(file);
  truncated.resize(truncated.size() / 2);
  const std::vector<std::uint8_t> garbage{'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};

  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* errorPart;
  };
  const Case cases[] = {
      {"nothing", {}, "no PNG data"},
      {"other bytes", garbage, "not a PNG"},
      {"a cut-off file", truncated, "cannot decode"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto decoded = PngCodec::decode(c.bytes);
    ASSERT_FALSE(decoded.ok());
    EXPECT_NE(decoded.error().find(c.errorPart), std::string::npos) << decoded.error();
  }
}

TEST(PngCodec, AnEmptyImageOrAnUnwritablePlaceIsAnError) {
  const auto nowhere = std::filesystem::path(VL_BINARY_DIR) / "no-such-folder" / "frame.png";
  const platform::Status unwritable = PngCodec::encode(sample(), nowhere);
  ASSERT_FALSE(unwritable.ok());
  EXPECT_NE(unwritable.error().find(nowhere.string()), std::string::npos) << unwritable.error();
  EXPECT_FALSE(std::filesystem::exists(nowhere));

  EXPECT_FALSE(PngCodec::encode(Bitmap(), std::filesystem::path(VL_BINARY_DIR) / "empty.png").ok());
  Bitmap short_(4, 4);
  short_.pixels.resize(10);
  EXPECT_FALSE(PngCodec::encode(short_, std::filesystem::path(VL_BINARY_DIR) / "short.png").ok());
}

}  // namespace
}  // namespace engine
