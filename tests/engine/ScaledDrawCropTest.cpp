/*
 * Runs a table of scaled draws through cropScaledDraw, which edits both boxes in place and returns
 * whether anything is left to draw. A true result must give the wanted boxes, and a false one must
 * leave the inputs alone.
 */
#include <gtest/gtest.h>

#include "engine/ScaledDrawCrop.h"

namespace engine {
namespace {

// Boxes read x, y, width, height; the wanted pair is ignored when shown is false.
struct Case {
  const char* what;
  PixelBox source, dest, bounds;
  bool shown;
  PixelBox wantSource, wantDest;
};

// Wanted source edges fit rounding to the nearest texel: 48 of 100 pixels across 10 texels is 4.8,
// so 5. The sliver starts at 99 / 25 = 3.96, which would round to 4 and leave no width, so texel 3
// stays.
TEST(ScaledDrawCrop, CutsTheDestinationToTheBoundsAndTheSourceInProportion) {
  const PixelBox screen{0, 0, 2048, 1536};
  const Case cases[] = {
      {"inside: untouched",
       {10, 20, 30, 40},
       {100, 100, 60, 80},
       screen,
       true,
       {10, 20, 30, 40},
       {100, 100, 60, 80}},
      // A background 960 x 528 stretched to 2730 x 1501 from -307, -307: 2.84 pixels a texel.
      {"past the top left",
       {1, 1, 960, 528},
       {-307, -307, 2730, 1501},
       screen,
       true,
       {109, 109, 720, 420},
       {0, 0, 2048, 1194}},
      {"past the right and bottom",
       {0, 0, 10, 10},
       {2000, 1500, 100, 100},
       screen,
       true,
       {0, 0, 5, 4},
       {2000, 1500, 48, 36}},
      {"past both sides of an axis",
       {0, 0, 100, 10},
       {-100, 0, 400, 40},
       {0, 0, 200, 40},
       true,
       {25, 0, 50, 10},
       {0, 0, 200, 40}},
      {"a clip away from the origin",
       {0, 0, 64, 64},
       {0, 0, 128, 128},
       {32, 16, 32, 32},
       true,
       {16, 8, 16, 16},
       {32, 16, 32, 32}},
      {"a sliver keeps the texel under it",
       {0, 0, 4, 4},
       {-99, 0, 100, 100},
       {0, 0, 50, 50},
       true,
       {3, 0, 1, 2},
       {0, 0, 1, 50}},
      {"wholly outside", {0, 0, 10, 10}, {-50, 0, 40, 40}, screen, false, {}, {}},
      {"touching the edge only", {0, 0, 10, 10}, {2048, 0, 40, 40}, screen, false, {}, {}},
      {"no bounds left", {0, 0, 10, 10}, {0, 0, 40, 40}, {0, 0, 0, 0}, false, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PixelBox source = c.source;
    PixelBox dest = c.dest;
    // A mismatch ends the whole test, so later rows do not run.
    ASSERT_EQ(cropScaledDraw(source, dest, c.bounds), c.shown);
    if (c.shown) {
      EXPECT_EQ(source, c.wantSource);
      EXPECT_EQ(dest, c.wantDest);
    } else {
      EXPECT_EQ(source, c.source);  // left as it was
      EXPECT_EQ(dest, c.dest);
    }
  }
}

}  // namespace
}  // namespace engine
