#include <gtest/gtest.h>

#include "app/PngDecoder.h"
#include "embedded/Embedded.h"
#include "engine/PackedBitmap.h"

// The launch loads the packed atlases; tools and tests read the PNGs. Both are written from
// the same render and must hold the same pixels.
TEST(PackedAtlas, HoldsThePixelsOfTheAtlasPng) {
  for (const char* name : {"atlas/graphics", "atlas/icons"}) {
    const auto png = embedded::find(std::string(name) + ".png");
    const auto packed = embedded::find(std::string(name) + ".vlpk");
    ASSERT_TRUE(png && packed) << name;
    auto fromPng = vlback::PngDecoder::decode(png->bytes);
    auto fromPacked = engine::PackedBitmap::unpack(packed->bytes);
    ASSERT_TRUE(fromPng.ok() && fromPacked.ok()) << name;
    EXPECT_EQ(fromPacked.value().width, fromPng.value().width) << name;
    EXPECT_EQ(fromPacked.value().height, fromPng.value().height) << name;
    EXPECT_TRUE(fromPacked.value().pixels == fromPng.value().pixels) << name;
  }
}
