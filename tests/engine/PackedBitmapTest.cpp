#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/PackedBitmap.h"

using engine::Bitmap;
using engine::PackedBitmap;

namespace {

Bitmap patterned(int w, int h) {
  Bitmap b(w, h);
  for (std::size_t i = 0; i < b.pixels.size(); ++i)
    b.pixels[i] = static_cast<std::uint8_t>((i * 7) ^ (i >> 5));
  return b;
}

}  // namespace

TEST(PackedBitmap, UnpacksExactlyWhatWasPacked) {
  for (const auto& [w, h] : {std::pair{1, 1}, std::pair{3, 5}, std::pair{257, 19}}) {
    const Bitmap original = patterned(w, h);
    auto unpacked = PackedBitmap::unpack(PackedBitmap::pack(original));
    ASSERT_TRUE(unpacked.ok()) << unpacked.error();
    EXPECT_EQ(unpacked.value().width, w);
    EXPECT_EQ(unpacked.value().height, h);
    EXPECT_EQ(unpacked.value().pixels, original.pixels);
  }
}

TEST(PackedBitmap, UnpacksIntoTheRenderersOrderWithTheSameColours) {
  const std::vector<std::uint8_t> packed = PackedBitmap::pack(patterned(257, 19));
  auto rgba = PackedBitmap::unpack(packed);
  auto bgra = PackedBitmap::unpack(packed, engine::PixelOrder::BGRA);
  ASSERT_TRUE(rgba.ok() && bgra.ok());
  EXPECT_EQ(rgba.value().order, engine::PixelOrder::RGBA);
  EXPECT_EQ(bgra.value().order, engine::PixelOrder::BGRA);
  EXPECT_NE(bgra.value().pixels, rgba.value().pixels);
  for (int y = 0; y < 19; ++y) {
    for (int x = 0; x < 257; ++x)
      ASSERT_EQ(bgra.value().colorAt(x, y), rgba.value().colorAt(x, y)) << x << "," << y;
  }
}

TEST(PackedBitmap, TheFileHoldsRgbaWhateverTheBitmapsOrder) {
  const Bitmap original = patterned(33, 7);
  Bitmap bgra = original;
  bgra.convertTo(engine::PixelOrder::BGRA);
  EXPECT_EQ(PackedBitmap::pack(bgra), PackedBitmap::pack(original));
}

TEST(PackedBitmap, RefusesDamagedInput) {
  const std::vector<std::uint8_t> good = PackedBitmap::pack(patterned(64, 32));
  auto with = [&](auto change) {
    std::vector<std::uint8_t> bytes = good;
    change(bytes);
    return bytes;
  };
  const std::vector<std::vector<std::uint8_t>> bad = {
      {},
      {'V', 'L', 'P', 'K'},
      with([](auto& b) { b[0] = 'X'; }),                       // not the format
      with([](auto& b) { b[4] = 2; }),                         // a later version
      with([](auto& b) { b[8] = b[9] = b[10] = b[11] = 0; }),  // no width
      with([](auto& b) { b[13] = 0x80; }),                     // too tall
      with([](auto& b) { b[8] = 65; }),                        // says more pixels than it holds
      with([](auto& b) { b.resize(b.size() - 1); }),           // truncated
      with([](auto& b) { b.resize(16); }),                     // header only
      with([](auto& b) {
        b[14] = 0xFF;
        b[15] = 0x3F;
      }),  // huge, with a small body
  };
  for (std::size_t i = 0; i < bad.size(); ++i) {
    auto unpacked = PackedBitmap::unpack(bad[i]);
    ASSERT_FALSE(unpacked.ok()) << "case " << i;
    EXPECT_FALSE(unpacked.error().empty()) << "case " << i;
  }
}
