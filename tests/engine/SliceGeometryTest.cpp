#include <gtest/gtest.h>

#include <vector>

#include "engine/SliceGeometry.h"

namespace engine {
namespace {

template <std::size_t N>
std::vector<Rect> dests(const Slices<N>& s) {
  std::vector<Rect> out;
  for (std::size_t i = 0; i < s.count; ++i) out.push_back(s.pieces[i].dest);
  return out;
}
template <std::size_t N>
std::vector<Rect> sources(const Slices<N>& s) {
  std::vector<Rect> out;
  for (std::size_t i = 0; i < s.count; ++i) out.push_back(s.pieces[i].source);
  return out;
}

// The pop-up background: 70 x 292 with centre x 20, y 20, width 26, height 16.
TEST(NineSlice, CornersKeepTheirSizeAndTheCentreStretches) {
  const Slices<9> s = nineSlice(70, 292, Rect{20, 20, 26, 16}, 500, 400);
  ASSERT_EQ(s.count, 9u);
  EXPECT_EQ(sources(s), (std::vector<Rect>{{0, 0, 20, 20},
                                           {20, 0, 26, 20},
                                           {46, 0, 24, 20},
                                           {0, 20, 20, 16},
                                           {20, 20, 26, 16},
                                           {46, 20, 24, 16},
                                           {0, 36, 20, 256},
                                           {20, 36, 26, 256},
                                           {46, 36, 24, 256}}));
  // The bottom border is 256 high, so the centre row gets 400 - 20 - 256.
  EXPECT_EQ(dests(s), (std::vector<Rect>{{0, 0, 20, 20},
                                         {20, 0, 456, 20},
                                         {476, 0, 24, 20},
                                         {0, 20, 20, 124},
                                         {20, 20, 456, 124},
                                         {476, 20, 24, 124},
                                         {0, 144, 20, 256},
                                         {20, 144, 456, 256},
                                         {476, 144, 24, 256}}));
}

TEST(NineSlice, SizesAtAndBelowTheFixedBorders) {
  struct Case {
    float width, height;
    std::size_t pieces;
    Rect last;  // the bottom-right corner's destination
  };
  // 30 x 27 with centre x 12, y 12, width 6, height 3: borders 12 + 12 across, 12 + 12 down.
  const std::vector<Case> cases = {
      {30, 27, 9, {18, 15, 12, 12}},  // the texture's own size
      {24, 24, 4, {12, 12, 12, 12}},  // exactly the borders: no centre row or column
      {12, 48, 6, {6, 36, 6, 12}},    // narrower than the borders: they halve across
      {0, 0, 0, {}},                  // nothing to draw
  };
  for (const Case& c : cases) {
    const Slices<9> s = nineSlice(30, 27, Rect{12, 12, 6, 3}, c.width, c.height);
    ASSERT_EQ(s.count, c.pieces) << c.width << "x" << c.height;
    if (c.pieces) {
      EXPECT_EQ(s.pieces[c.pieces - 1].dest, c.last) << c.width << "x" << c.height;
    }
  }
}

TEST(ThreeSliceHorizontal, CapsKeepTheirShapeAndTheMiddleStretches) {
  struct Case {
    float width, height;
    std::vector<Rect> dest;
  };
  // 43 x 84 with a 20-pixel left cap, a 3-pixel middle and a 20-pixel right cap.
  const std::vector<Case> cases = {
      {43, 84, {{0, 0, 20, 84}, {20, 0, 3, 84}, {23, 0, 20, 84}}},
      {300, 84, {{0, 0, 20, 84}, {20, 0, 260, 84}, {280, 0, 20, 84}}},
      // Half the height: the caps scale with it.
      {300, 42, {{0, 0, 10, 42}, {10, 0, 280, 42}, {290, 0, 10, 42}}},
      // Narrower than the caps: they shrink to meet, the middle is gone.
      {20, 84, {{0, 0, 10, 84}, {10, 0, 10, 84}}},
  };
  for (const Case& c : cases) {
    const Slices<3> s = threeSliceHorizontal(43, 84, 20, 3, c.width, c.height);
    EXPECT_EQ(dests(s), c.dest) << c.width << "x" << c.height;
    for (std::size_t i = 0; i < s.count; ++i) EXPECT_EQ(s.pieces[i].source.height, 84);
  }
}

TEST(ThreeSliceHorizontal, WidthsBeyondTheTextureAreClamped) {
  const Slices<3> s = threeSliceHorizontal(10, 10, 8, 8, 40, 10);
  EXPECT_EQ(sources(s), (std::vector<Rect>{{0, 0, 8, 10}, {8, 0, 2, 10}}));
  EXPECT_EQ(dests(s), (std::vector<Rect>{{0, 0, 8, 10}, {8, 0, 32, 10}}));
}

}  // namespace
}  // namespace engine
