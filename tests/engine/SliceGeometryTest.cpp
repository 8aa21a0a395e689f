#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/SliceGeometry.h"

namespace engine {
namespace {

std::vector<float> sourceCuts(const SliceCuts& c) {
  return {c.source.begin(), c.source.begin() + c.count};
}
std::vector<float> destCuts(const SliceCuts& c) {
  return {c.dest.begin(), c.dest.begin() + c.count};
}

// The pop-up background: 70 x 292 with centre x 20, y 20, width 26, height 16.
TEST(NineSlice, CornersKeepTheirSizeAndTheCentreStretches) {
  const SliceGrid g = nineSlice(70, 292, Rect{20, 20, 26, 16}, 500, 400);
  EXPECT_EQ(sourceCuts(g.columns), (std::vector<float>{0, 20, 46, 70}));
  EXPECT_EQ(sourceCuts(g.rows), (std::vector<float>{0, 20, 36, 292}));
  EXPECT_EQ(destCuts(g.columns), (std::vector<float>{0, 20, 476, 500}));
  // The bottom border is 256 high, so the centre row gets 400 - 20 - 256.
  EXPECT_EQ(destCuts(g.rows), (std::vector<float>{0, 20, 144, 400}));
}

TEST(NineSlice, SizesAtAndBelowTheFixedBorders) {
  struct Case {
    float width, height;
    std::vector<float> columns, rows;
  };
  // 30 x 27 with centre x 12, y 12, width 6, height 3: borders 12 + 12 across, 12 + 12 down.
  const std::vector<Case> cases = {
      {30, 27, {0, 12, 18, 30}, {0, 12, 15, 27}},  // the texture's own size
      {24, 24, {0, 12, 12, 24}, {0, 12, 12, 24}},  // exactly the borders: no centre
      {12, 48, {0, 6, 6, 12}, {0, 12, 36, 48}},    // narrower than the borders: they halve
      {0, 0, {0, 0, 0, 0}, {0, 0, 0, 0}},          // nothing to draw
      {-5, 10, {0, 0, 0, 0}, {0, 5, 5, 10}},       // a negative size draws nothing either
  };
  for (const Case& c : cases) {
    const SliceGrid g = nineSlice(30, 27, Rect{12, 12, 6, 3}, c.width, c.height);
    EXPECT_EQ(destCuts(g.columns), c.columns) << c.width << "x" << c.height;
    EXPECT_EQ(destCuts(g.rows), c.rows) << c.width << "x" << c.height;
  }
}

// However the sums round, a cut never passes the next one: the renderer would draw the two
// pieces beside it over each other.
TEST(NineSlice, CutsNeverDecreaseAtFractionalSizes) {
  for (float target = 0; target < 60; target += 0.37f) {
    for (const SliceCuts& c : {nineSlice(43, 85, Rect{17, 16, 9, 50}, target, target).columns,
                               threeSliceHorizontal(42, 75, 16, 10, target, target * 0.91f).columns}) {
      ASSERT_EQ(c.count, 4u);
      for (std::size_t i = 0; i + 1 < c.count; ++i) {
        ASSERT_LE(c.dest[i], c.dest[i + 1]) << "at " << target;
      }
      ASSERT_EQ(c.dest[3], target);
    }
  }
}

TEST(ThreeSliceHorizontal, CapsKeepTheirShapeAndTheMiddleStretches) {
  struct Case {
    float width, height;
    std::vector<float> columns;
  };
  // 43 x 84 with a 20-pixel left cap, a 3-pixel middle and a 20-pixel right cap.
  const std::vector<Case> cases = {
      {43, 84, {0, 20, 23, 43}},
      {300, 84, {0, 20, 280, 300}},
      {300, 42, {0, 10, 290, 300}},  // half the height: the caps scale with it
      {20, 84, {0, 10, 10, 20}},     // narrower than the caps: they shrink to meet
  };
  for (const Case& c : cases) {
    const SliceGrid g = threeSliceHorizontal(43, 84, 20, 3, c.width, c.height);
    EXPECT_EQ(sourceCuts(g.columns), (std::vector<float>{0, 20, 23, 43}));
    EXPECT_EQ(destCuts(g.columns), c.columns) << c.width << "x" << c.height;
    EXPECT_EQ(sourceCuts(g.rows), (std::vector<float>{0, 84}));
    EXPECT_EQ(destCuts(g.rows), (std::vector<float>{0, c.height}));
  }
}

TEST(ThreeSliceHorizontal, WidthsBeyondTheTextureAreClamped) {
  const SliceGrid g = threeSliceHorizontal(10, 10, 8, 8, 40, 10);
  EXPECT_EQ(sourceCuts(g.columns), (std::vector<float>{0, 8, 10, 10}));
  EXPECT_EQ(destCuts(g.columns), (std::vector<float>{0, 8, 40, 40}));
}

}  // namespace
}  // namespace engine
