#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/vector/Drawing.h"
#include "engine/vector/Rasteriser.h"
#include "engine/vector/VectorTestSupport.h"

namespace engine {
namespace {

using namespace engine::testing;

Bitmap draw(const Drawing& d, double scale = 1) {
  auto b = Rasteriser::rasterise(d, scale);
  EXPECT_TRUE(b.ok()) << b.error();
  return b.ok() ? std::move(b).value() : Bitmap();
}

TEST(Drawing, AFilledRectLandsOnItsPixels) {
  Drawing d;
  d.beginFill(0x00FF00);
  d.drawRect(10, 10, 20, 10);
  d.endFill();
  EXPECT_EQ(d.width(), 30);
  EXPECT_EQ(d.height(), 20);
  const Bitmap b = draw(d);
  ASSERT_EQ(b.width, 30);
  EXPECT_EQ(pixel(b, 10, 10), rgba(0x00FF00));
  EXPECT_EQ(pixel(b, 29, 19), rgba(0x00FF00));
  EXPECT_EQ(pixel(b, 9, 15), CLEAR);
  EXPECT_EQ(pixel(b, 15, 9), CLEAR);
}

TEST(Drawing, ALineLandsOnItsPixels) {
  Drawing d;
  d.lineStyle(2, 0xFF0000);
  d.moveTo(0, 50);
  d.lineTo(100, 50);
  const Bitmap b = draw(d);
  // 2 px wide about y = 50: rows 49 and 50, fully.
  EXPECT_EQ(pixel(b, 50, 49), rgba(0xFF0000));
  EXPECT_EQ(pixel(b, 50, 50), rgba(0xFF0000));
  EXPECT_EQ(pixel(b, 50, 48), CLEAR);
  // The extent takes in half the line's width below its centre.
  EXPECT_EQ(b.width, 101);
  EXPECT_EQ(b.height, 51);
}

TEST(Drawing, ALineStyleAppliesToWhatIsDrawnAfterIt) {
  Drawing d;
  d.lineStyle(4, 0xFF0000);
  d.moveTo(0, 10);
  d.lineTo(50, 10);
  d.lineStyle(4, 0x0000FF, 0.5);
  d.lineTo(100, 10);
  d.noLineStyle();
  d.lineTo(100, 40);
  const Bitmap b = draw(d, 1);
  EXPECT_EQ(pixel(b, 25, 10), rgba(0xFF0000));
  EXPECT_EQ(pixel(b, 75, 10)[2], 255);
  EXPECT_NEAR(pixel(b, 75, 10)[3], 128, 1);
  EXPECT_EQ(pixel(b, 100, 30)[3], 0);
}

TEST(Drawing, AFillClosesItsShape) {
  Drawing d;
  d.beginFill(0x000000);
  d.moveTo(0, 0);
  d.lineTo(40, 0);
  d.lineTo(40, 40);
  d.endFill();  // back to (0, 0): the triangle below the diagonal
  const Bitmap b = draw(d);
  EXPECT_EQ(pixel(b, 30, 10)[3], 255);
  EXPECT_EQ(pixel(b, 10, 30)[3], 0);
}

TEST(Drawing, CirclesAndPlacedChildren) {
  auto dot = std::make_shared<Drawing>();
  dot->beginFill(0xFF00FF);
  dot->drawCircle(5, 5, 5);
  dot->endFill();
  Drawing d;
  d.beginFill(0xFFFFFF);
  d.drawRect(0, 0, 100, 100);
  d.endFill();
  d.place(dot, 20, 30);
  d.place(dot, 70, 60, 2);
  EXPECT_EQ(d.childCount(), 2u);
  const Bitmap b = draw(d);
  EXPECT_EQ(pixel(b, 25, 35), rgba(0xFF00FF));
  EXPECT_EQ(pixel(b, 80, 70), rgba(0xFF00FF));
  EXPECT_EQ(pixel(b, 71, 61), rgba(0xFFFFFF)) << "outside the scaled circle";
  EXPECT_EQ(pixel(b, 50, 50), rgba(0xFFFFFF));
}

TEST(Drawing, ClearForgetsEverything) {
  Drawing d;
  d.beginFill(0);
  d.drawRect(0, 0, 10, 10);
  d.place(std::make_shared<Drawing>(), 5, 5);
  d.clear();
  EXPECT_TRUE(d.empty());
  EXPECT_EQ(d.width(), 0);
  d.lineStyle(0, 0x000000);
  d.moveTo(0, 5.5);
  d.lineTo(20, 5.5);
  EXPECT_EQ(pixel(draw(d, 1), 10, 5)[3], 255) << "a hairline is one pixel at any scale";
}

TEST(Drawing, NonFiniteInputIsDroppedNotFatal) {
  Drawing d;
  d.beginFill(0x000000);
  d.drawRect(0, 0, 10, 10);
  d.lineTo(std::nan(""), 3);
  d.endFill();
  d.place(std::make_shared<Drawing>(), 0, 0, 0);
  EXPECT_EQ(pixel(draw(d), 5, 5)[3], 255);
}

// The graph of recorded pain levels, drawn by the rules its screen follows: a pale area
// from the base line up to the samples, a strong line through them, flat at the first
// level to the left edge and at the last level to the right edge.
TEST(Drawing, ThePainGraphRulesDrawExactly) {
  const double minX = 20, maxX = 180, baseY = 90;
  const double p1x = 40, p1y = 30, p2x = 100, p2y = 60, p3x = 160, p3y = 20;
  const std::uint32_t blue = 0x0078AD;
  Drawing d;
  d.beginFill(blue, 0.15);
  d.lineStyle(1, blue, 0.15);
  d.moveTo(maxX, baseY);
  d.lineTo(minX, baseY);
  d.lineTo(minX, p1y);
  d.lineTo(p1x, p1y);
  d.lineStyle(2, blue, 1);
  d.lineTo(p2x, p2y);
  d.lineTo(p3x, p3y);
  d.lineStyle(1, blue, 0.15);
  d.lineTo(maxX, p3y);
  d.lineTo(maxX, baseY);
  d.endFill();
  Bitmap b(200, 100);
  auto r = Rasteriser::rasterise(d, 1, 10);
  ASSERT_TRUE(r.ok());
  b = std::move(r).value();

  const int pale = static_cast<int>(0.15 * 255 + 0.5);
  auto isPale = [&](int x, int y) {
    const auto p = pixel(b, x, y);
    return p[3] >= pale - 1 && p[3] <= pale + 1 && std::abs(p[2] - 0xAD) <= 2;
  };
  EXPECT_TRUE(isPale(30, 60)) << "under the flat start";
  EXPECT_TRUE(isPale(100, 80)) << "under the middle sample";
  EXPECT_TRUE(isPale(170, 50)) << "under the flat end";
  // The strong line runs through the samples, opaque, over the fill.
  auto isStrong = [&](int x, int y) {
    const auto p = pixel(b, x, y);
    return p[3] > 215 && std::abs(p[1] - 0x78) <= 2 && std::abs(p[2] - 0xAD) <= 2;
  };
  EXPECT_TRUE(isStrong(69, 44));   // on p1 -> p2
  EXPECT_TRUE(isStrong(129, 40));  // on p2 -> p3
  // Above the line and outside the plot: nothing.
  EXPECT_EQ(pixel(b, 100, 30), CLEAR);
  EXPECT_EQ(pixel(b, 10, 60), CLEAR);
  EXPECT_EQ(pixel(b, 100, 95), CLEAR);
  // The pale 1 px edge on the base line: half of it over the fill, half below it.
  EXPECT_GT(pixel(b, 100, 89)[3], pale);
  EXPECT_LT(pixel(b, 100, 89)[3], 255 / 3);
  EXPECT_NEAR(pixel(b, 100, 90)[3], pale / 2, 2);

  // One sample: a flat pale rectangle across the whole width with its 1 px pale edge.
  Drawing one;
  one.beginFill(blue, 0.15);
  one.lineStyle(1, blue, 0.15);
  one.drawRect(minX, p1y, maxX - minX, baseY - p1y);
  one.endFill();
  auto single = Rasteriser::rasterise(one, 1);
  ASSERT_TRUE(single.ok());
  EXPECT_NEAR(pixel(single.value(), 100, 60)[3], pale, 1);
  EXPECT_GT(pixel(single.value(), 100, 30)[3], pale);
  EXPECT_EQ(pixel(single.value(), 100, 25)[3], 0);
  EXPECT_NEAR(pixel(single.value(), 100, 29)[3], pale / 2, 2);
}

}  // namespace
}  // namespace engine
