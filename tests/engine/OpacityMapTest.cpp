#include <gtest/gtest.h>

#include <vector>

#include "engine/OpacityMap.h"

namespace engine {
namespace {

// A 130 x 3 picture, opaque but for one pixel at (70, 1): the rows span three words, so
// rectangles start, end and cross inside and at word boundaries.
struct Case {
  int x, y, w, h;
  bool opaque;
};

TEST(OpacityMap, ARectangleIsOpaqueWhenEveryPixelInItIs) {
  std::vector<std::uint8_t> row(130 * 4, 255);
  OpacityMap map(130, 3);
  EXPECT_FALSE(map.opaque(0, 0, 1, 1)) << "rows not yet marked";
  map.markRow(0, row.data());
  map.markRow(2, row.data());
  row[70 * 4 + 3] = 254;
  map.markRow(1, row.data());

  const Case cases[] = {
      {0, 0, 130, 3, false},  // the whole picture holds the translucent pixel
      {0, 0, 130, 1, true},  {0, 2, 130, 1, true}, {0, 0, 70, 3, true},   // left of it
      {71, 0, 59, 3, true},                                               // right of it
      {64, 0, 6, 3, true},   {63, 1, 7, 1, true},  {70, 1, 1, 1, false},  // beside and on it
      {60, 0, 20, 2, false}, {127, 0, 3, 3, true}, {128, 1, 2, 2, true},  // across and at the end
      {0, 0, 131, 1, false}, {-1, 0, 2, 1, false}, {0, 2, 1, 2, false},   // outside the picture
      {5, 1, 0, 1, false},   {5, 1, 1, 0, false},                         // nothing
  };
  for (const Case& c : cases) {
    EXPECT_EQ(map.opaque(c.x, c.y, c.w, c.h), c.opaque) << c.x << "," << c.y << " " << c.w << "x" << c.h;
    // Asked again, the remembered answer is the same.
    EXPECT_EQ(map.opaque(c.x, c.y, c.w, c.h), c.opaque);
  }
  // Marking a row again forgets what was remembered; so does marking it opaque whole.
  row[70 * 4 + 3] = 255;
  map.markRow(1, row.data());
  EXPECT_TRUE(map.opaque(0, 0, 130, 3));
  row[3] = 0;
  map.markRow(2, row.data());
  EXPECT_FALSE(map.opaque(0, 0, 130, 3));
  map.markRowOpaque(2);
  EXPECT_TRUE(map.opaque(0, 0, 130, 3));
}

// A 70 x 6 picture with translucent pixels at (10, 0), (10, 5) and (40, 3).
TEST(OpacityMap, TheLongestOpaqueRunOfRowsOrColumns) {
  OpacityMap map(70, 6);
  for (int y = 0; y < 6; ++y) {
    std::vector<std::uint8_t> row(70 * 4, 255);
    if (y == 0 || y == 5) row[10 * 4 + 3] = 128;
    if (y == 3) row[40 * 4 + 3] = 0;
    map.markRow(y, row.data());
  }
  struct RunCase {
    int x, y, w, h;
    bool alongColumns;
    OpacityMap::Run run;
  };
  const RunCase cases[] = {
      {0, 0, 70, 6, false, {1, 3}},   // rows 1-2 and row 4 are opaque: the longer run
      {41, 0, 29, 6, false, {0, 6}},  // right of every translucent pixel
      {0, 0, 70, 6, true, {11, 40}},  // of the runs 0-9, 11-39, 41-69, the first long one
      {0, 1, 70, 4, true, {0, 40}},   // rows 1-4 leave column 10 opaque
      {10, 0, 1, 6, true, {}},        // one translucent column
      {0, 0, 71, 6, false, {}},       // not inside the picture
      {5, 2, 0, 3, false, {}},        // nothing
  };
  for (const RunCase& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.x << "," << c.y << " " << c.w << "x" << c.h << (c.alongColumns ? " columns" : " rows"));
    EXPECT_EQ(map.opaqueRun(c.x, c.y, c.w, c.h, c.alongColumns), c.run);
    EXPECT_EQ(map.opaqueRun(c.x, c.y, c.w, c.h, c.alongColumns), c.run);  // remembered alike
  }
  // Marking forgets the remembered runs.
  map.markRowOpaque(3);
  EXPECT_EQ(map.opaqueRun(0, 0, 70, 6, false), (OpacityMap::Run{1, 5}));
}

}  // namespace
}  // namespace engine
