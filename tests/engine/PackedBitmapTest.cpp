/*
 * Checks that a packed bitmap comes back unchanged, whether it is unpacked whole, into rows with a
 * pitch, or one region at a time. The last two go through open(), which keeps the pixels packed,
 * so some damage shows only when they are unpacked. Buffers filled beforehand with a marker byte
 * reveal a write past the end of a row. The last test changes good bytes and expects an error on
 * both routes.
 */
#include <gtest/gtest.h>
#include <lz4.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/PackedBitmap.h"

using engine::Bitmap;
using engine::PackedBitmap;

namespace {

// Neighbouring bytes differ, and the shifted part changes the pattern from one run of 256 bytes to
// the next, so misplaced data shows. Byte 40, for example, is 280 ^ 1 = 281, cut to 25.
Bitmap patterned(int w, int h) {
  Bitmap b(w, h);
  for (std::size_t i = 0; i < b.pixels.size(); ++i)
    b.pixels[i] = static_cast<std::uint8_t>((i * 7) ^ (i >> 5));
  return b;
}

}  // namespace

TEST(PackedBitmap, UnpacksExactlyWhatWasPacked) {
  // The width 257 does not fit in one byte; cut to its low byte it would come back as 1.
  for (const auto& [w, h] : {std::pair{1, 1}, std::pair{3, 5}, std::pair{257, 19}}) {
    const Bitmap original = patterned(w, h);
    auto unpacked = PackedBitmap::unpack(PackedBitmap::pack(original));
    ASSERT_TRUE(unpacked.ok()) << unpacked.error();
    EXPECT_EQ(unpacked.value().width, w);
    EXPECT_EQ(unpacked.value().height, h);
    EXPECT_EQ(unpacked.value().pixels, original.pixels);
  }
}

// What the textures do with packed pixels: kept packed, unpacked straight into rows that
// may be longer than the picture, with whether the picture is opaque.
TEST(PackedBitmap, UnpacksIntoPitchedRows) {
  struct Case {
    int extraBytes;
    bool translucentPixel;
  };
  for (const Case c : {Case{0, false}, Case{12, false}, Case{0, true}, Case{4, true}}) {
    Bitmap original = patterned(5, 3);
    // Alpha is the fourth byte of each of the 5 x 3 pixels; the pattern would otherwise leave
    // translucent ones.
    for (int i = 0; i < 15; ++i) original.pixels[i * 4 + 3] = 255;
    // Pixel 7 is column 2 of row 1. One alpha of 254 is enough to make the picture not opaque.
    if (c.translucentPixel) original.pixels[7 * 4 + 3] = 254;
    auto pixels = PackedBitmap::open(PackedBitmap::pack(original));
    ASSERT_TRUE(pixels.ok()) << pixels.error();
    ASSERT_EQ(pixels.value().width, 5);
    ASSERT_EQ(pixels.value().height, 3);
    // With 12 extra bytes a row takes 20 + 12 = 32, and the last 12 must keep the marker.
    const int pitch = 5 * 4 + c.extraBytes;
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(pitch) * 3, 0xAB);
    auto opaque = PackedBitmap::unpackInto(pixels.value(), rows.data(), pitch);
    ASSERT_TRUE(opaque.ok()) << opaque.error();
    EXPECT_EQ(opaque.value(), !c.translucentPixel);
    for (int y = 0; y < 3; ++y) {
      for (int i = 0; i < 5 * 4; ++i) ASSERT_EQ(rows[y * pitch + i], original.row(y)[i]);
      for (int i = 5 * 4; i < pitch; ++i) ASSERT_EQ(rows[y * pitch + i], 0xAB) << "written past the row";
    }
  }
  auto pixels = PackedBitmap::open(PackedBitmap::pack(patterned(5, 3)));
  std::vector<std::uint8_t> rows(5 * 4 * 3);
  // A row needs 20 bytes, so a pitch of 19 would make rows overlap and is refused.
  EXPECT_FALSE(PackedBitmap::unpackInto(pixels.value(), rows.data(), 5 * 4 - 1).ok());
}

// A region unpacks to exactly its pixels whichever bands of rows it crosses, the last
// band short, and nothing is written past the region's rows.
TEST(PackedBitmap, UnpacksARegionAlone) {
  const Bitmap original = patterned(37, 45);
  auto pixels = PackedBitmap::open(PackedBitmap::pack(original));
  ASSERT_TRUE(pixels.ok()) << pixels.error();
  struct Region {
    int x, y, w, h;
  };
  for (const Region r : {Region{0, 0, 37, 45}, Region{3, 2, 5, 4}, Region{10, 14, 20, 3},
                         Region{0, 15, 37, 18}, Region{36, 40, 1, 5}, Region{5, 31, 9, 14}}) {
    const int pitch = r.w * 4 + 8;
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(pitch) * r.h, 0xAB);
    auto unpacked = PackedBitmap::unpackRegion(pixels.value(), r.x, r.y, r.w, r.h, rows.data(), pitch);
    ASSERT_TRUE(unpacked.ok()) << unpacked.error();
    for (int y = 0; y < r.h; ++y) {
      ASSERT_TRUE(std::equal(rows.begin() + y * pitch, rows.begin() + y * pitch + r.w * 4,
                             original.row(r.y + y) + r.x * 4))
          << "region at " << r.x << "," << r.y << ", row " << y;
      for (int i = r.w * 4; i < pitch; ++i) ASSERT_EQ(rows[y * pitch + i], 0xAB) << "written past the row";
    }
  }
  std::vector<std::uint8_t> rows(64 * 64 * 4);
  // Too wide (30 + 8 > 37), too low down (44 + 2 > 45), a negative start and no width. The buffer
  // has room for each, so the region alone is the reason to refuse.
  for (const Region r : {Region{30, 0, 8, 1}, Region{0, 44, 1, 2}, Region{-1, 0, 1, 1}, Region{0, 0, 0, 1}})
    EXPECT_FALSE(PackedBitmap::unpackRegion(pixels.value(), r.x, r.y, r.w, r.h, rows.data(), 64 * 4).ok());
  // Four pixels need 16 bytes, one more than this pitch.
  EXPECT_FALSE(PackedBitmap::unpackRegion(pixels.value(), 0, 0, 4, 1, rows.data(), 15).ok());
}

TEST(PackedBitmap, RefusesDamagedInput) {
  const std::vector<std::uint8_t> good = PackedBitmap::pack(patterned(64, 32));
  // Works on a fresh copy each time, so a case holds only its own damage.
  auto with = [&](auto change) {
    std::vector<std::uint8_t> bytes = good;
    change(bytes);
    return bytes;
  };
  // The changes follow the header: version at byte 4, width from byte 8, height from byte 12, low
  // byte first. So b[8] = 65 turns a width of 64 into 65, and b[13] = 0x80 turns 32 rows into 32 +
  // 32768 = 32800.
  const std::vector<std::vector<std::uint8_t>> bad = {
      {},
      {'V', 'L', 'P', 'K'},
      with([](auto& b) { b[0] = 'X'; }),                       // not the format
      with([](auto& b) { b[4] = 1; }),                         // the retired RGBA version
      with([](auto& b) { b[4] = 2; }),                         // the retired one-block version
      with([](auto& b) { b[4] = 4; }),                         // a later version
      with([](auto& b) { b[8] = b[9] = b[10] = b[11] = 0; }),  // no width
      with([](auto& b) { b[13] = 0x80; }),                     // too tall
      with([](auto& b) { b[8] = 65; }),                        // says more pixels than it holds
      with([](auto& b) { b.resize(b.size() - 1); }),           // truncated
      with([](auto& b) { b.resize(16); }),                     // header only
      with([](auto& b) {
        // The two high bytes of the height make it 0x3FFF0020, over a thousand million rows.
        b[14] = 0xFF;
        b[15] = 0x3F;
      }),  // huge, with a small body
  };
  for (std::size_t i = 0; i < bad.size(); ++i) {
    auto unpacked = PackedBitmap::unpack(bad[i]);
    ASSERT_FALSE(unpacked.ok()) << "case " << i;
    EXPECT_FALSE(unpacked.error().empty()) << "case " << i;
    // Kept packed, damage shows at the header or, at the latest, when unpacking.
    auto kept = PackedBitmap::open(bad[i]);
    // Refused at the header already, so there is nothing left to unpack.
    if (!kept.ok()) continue;
    // Sized by what the header claims, so open() must have refused the huge case before this, or
    // about 275 GB would be asked for.
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(kept.value().width) * kept.value().height * 4);
    EXPECT_FALSE(PackedBitmap::unpackInto(kept.value(), rows.data(), kept.value().width * 4).ok())
        << "case " << i;
  }
}
