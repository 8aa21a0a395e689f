/*
 * Checks how vector content, either a loaded SVG document or a drawing built in code, is turned
 * into a bitmap of a given scale. The tests rasterise it and read single pixels as red, green,
 * blue and alpha. Loading and rasterising return results that can fail, so each is asserted ok
 * before its value is read. Cairo holds premultiplied colours while the bitmap holds straight
 * ones, and the last test feeds that conversion hand-made pixels.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include "engine/vector/Rasteriser.h"
#include "engine/vector/SvgDocument.h"
#include "engine/vector/VectorTestSupport.h"

namespace engine {
namespace {

using namespace engine::testing;

struct SizeCase {
  double scale;
  // Added to both sides after scaling, in output pixels: 200 × 1.5 + 3 = 303.
  double extra;
  int width;
  int height;
};

class RasteriseSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(RasteriseSize, IsTheTruncatedScaledSizePlusExtra) {
  auto doc = SvgDocument::load(readFixture("vector/frames.svg"));  // 200 × 100
  ASSERT_TRUE(doc.ok());
  auto b = Rasteriser::rasterise(doc.value(), GetParam().scale, GetParam().extra);
  ASSERT_TRUE(b.ok()) << b.error();
  EXPECT_EQ(b.value().width, GetParam().width);
  EXPECT_EQ(b.value().height, GetParam().height);
  // Four bytes per pixel. The cast comes first so that the product is worked out in size_t, not
  // int.
  EXPECT_EQ(b.value().pixels.size(), static_cast<std::size_t>(GetParam().width) * GetParam().height * 4);
}

INSTANTIATE_TEST_SUITE_P(Cases, RasteriseSize,
                         ::testing::Values(SizeCase{1, 0, 200, 100}, SizeCase{0.5, 0, 100, 50},
                                           SizeCase{0.333, 0, 66, 33}, SizeCase{1.5, 3, 303, 153},
                                           SizeCase{0.8, 0.5, 160, 80}, SizeCase{0.9, 0, 180, 90},
                                           SizeCase{0.001, 0, 0, 0}));

TEST(Rasteriser, RefusesBadScalesAndAbsurdSizes) {
  auto doc = SvgDocument::load(readFixture("vector/frames.svg"));
  ASSERT_TRUE(doc.ok());
  EXPECT_FALSE(Rasteriser::rasterise(doc.value(), 0).ok());
  EXPECT_FALSE(Rasteriser::rasterise(doc.value(), -1).ok());
  // This would be 200,000 by 100,000 pixels, about 80 GB at four bytes each, so it has to fail as
  // a result and not be attempted.
  EXPECT_FALSE(Rasteriser::rasterise(doc.value(), 1000).ok());
}

TEST(Rasteriser, ScalesAboutTheTopLeftCorner) {
  auto doc = SvgDocument::load(readFixture("vector/frames.svg"));
  ASSERT_TRUE(doc.ok());
  auto b = Rasteriser::rasterise(doc.value(), 2);
  ASSERT_TRUE(b.ok());
  // The red square of 20..40 covers 40..80 at scale 2.
  EXPECT_EQ(pixel(b.value(), 41, 41), rgba(0xFF0000));
  EXPECT_EQ(pixel(b.value(), 78, 78), rgba(0xFF0000));
  EXPECT_EQ(pixel(b.value(), 38, 60), CLEAR);
  EXPECT_EQ(pixel(b.value(), 82, 60), CLEAR);
  EXPECT_EQ(pixel(b.value(), 19, 19), rgba(0x00FF00));
}

TEST(Rasteriser, EdgesAreAntialiased) {
  Drawing d;
  d.beginFill(0x000000);
  // Starting at x = 0.5, the rectangle covers half of column 0, hence an alpha near 128, and all
  // of column 5.
  d.drawRect(0.5, 0, 10, 4);
  d.endFill();
  auto b = Rasteriser::rasterise(d, 1);
  ASSERT_TRUE(b.ok());
  EXPECT_NEAR(pixel(b.value(), 0, 2)[3], 128, 2);
  EXPECT_EQ(pixel(b.value(), 5, 2)[3], 255);
}

TEST(Rasteriser, TranslucentPixelsComeOutStraightNotPremultiplied) {
  auto doc = SvgDocument::load(readFixture("vector/frames.svg"));
  ASSERT_TRUE(doc.ok());
  auto b = Rasteriser::rasterise(doc.value(), 1);
  ASSERT_TRUE(b.ok());
  const auto p = pixel(b.value(), 160, 30);  // #ff8000 at half opacity
  // A premultiplied red would be about 128 here; straight alpha keeps it at 255.
  EXPECT_EQ(p[0], 255);
  EXPECT_NEAR(p[1], 128, 1);
  EXPECT_EQ(p[2], 0);
  EXPECT_NEAR(p[3], 128, 1);
}

TEST(Rasteriser, ConvertsCairoPixelsOfEveryAlpha) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 3, 1);
  // Cairo asks for a flush before its pixels are touched directly and for mark_dirty afterwards.
  cairo_surface_flush(s);
  auto* data = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s));
  data[0] = 0xFF102030;  // opaque
  // Green works the same way: 8 × 255 / 64 = 31.9, which rounds to 32.
  data[1] = 0x40200800;  // alpha 64, premultiplied red 32 → straight 128
  // With alpha 0 there is nothing to divide by, so the result must simply be clear.
  data[2] = 0x00000000;
  cairo_surface_mark_dirty(s);
  const Bitmap b = Rasteriser::fromCairo(s);
  // The surface goes before the checks, so the bitmap must hold its own copy of the pixels.
  cairo_surface_destroy(s);
  EXPECT_EQ(pixel(b, 0, 0), (std::array<int, 4>{0x10, 0x20, 0x30, 255}));
  EXPECT_EQ(pixel(b, 1, 0), (std::array<int, 4>{128, 32, 0, 64}));
  EXPECT_EQ(pixel(b, 2, 0), CLEAR);
}

}  // namespace
}  // namespace engine
