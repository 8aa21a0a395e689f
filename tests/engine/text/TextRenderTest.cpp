/*
 * Follows text from StyledText or RichText through TextLayout::compute into the bitmap
 * TextRenderer returns, and judges that bitmap by its ink rather than against stored images. The
 * places to look come from the layout itself, such as a run's x and width or a line's baseline, so
 * layout and renderer must agree on coordinates. The TextCache test instead reads a revision
 * counter to tell when text was laid out again. Formats name the "Inter" family, which must be
 * registered before the first layout.
 */
#include <gtest/gtest.h>

#include "engine/text/Fonts.h"
#include "engine/text/RichText.h"
#include "engine/text/TextCache.h"
#include "engine/text/TextRenderer.h"

namespace engine {
namespace {

using namespace engine::testing;

struct Ink {
  int pixels = 0;  // pixels with any coverage
  int opaque = 0;  // fully covered pixels
  // The bounds start inverted so that the first covered pixel sets all four. With no ink, maxX -
  // minX is hugely negative, and a check for a minimum extent fails as it should.
  int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
  // Stays true when nothing is covered, so only a pixel count beside it shows that something was
  // drawn.
  bool colourRight = true;  // every covered pixel has the text's colour
};

// The rectangle is half-open and is not clipped here; a negative x1 or y1 stands for the bitmap's
// own edge.
Ink inkOf(const Bitmap& b, std::uint32_t colour, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1) {
  Ink ink;
  if (x1 < 0) x1 = b.width;
  if (y1 < 0) y1 = b.height;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const Color p = b.colorAt(x, y);
      if (p.a == 0) continue;
      ++ink.pixels;
      ink.opaque += p.a == 255;
      ink.minX = std::min(ink.minX, x), ink.maxX = std::max(ink.maxX, x);
      ink.minY = std::min(ink.minY, y), ink.maxY = std::max(ink.maxY, y);
      // Straight alpha: the colour stays the text's at every coverage.
      if (p.r != ((colour >> 16) & 0xFF) || p.g != ((colour >> 8) & 0xFF) || p.b != (colour & 0xFF)) {
        ink.colourRight = false;
      }
    }
  }
  return ink;
}

class TextRendering : public ::testing::Test {
 protected:
  void SetUp() override { registerOrFail(fonts, INTER_REGULAR); }
  FontRegistry fonts;
};

TEST_F(TextRendering, DrawsGlyphsInTheFormatsColourWhereTheTextIs) {
  auto format = makeTextFormat("Inter", 32, 0x9F004D);
  const TextLayout layout = TextLayout::compute(StyledText::plain("Hello", format), fonts, {});
  const Bitmap b = TextRenderer(fonts).render(layout);
  ASSERT_EQ(b.width, layout.measuredWidth());
  ASSERT_EQ(b.height, layout.measuredHeight());
  const Ink ink = inkOf(b, 0x9F004D);
  EXPECT_GT(ink.opaque, 100);
  EXPECT_TRUE(ink.colourRight);
  // Glyphs sit between the top of the line and the baseline's descender.
  const LaidOutLine& line = layout.lines()[0];
  EXPECT_LT(ink.minX, 6);
  EXPECT_GT(ink.maxX, b.width - 6);
  EXPECT_GE(ink.minY, line.top);
  // The extra row leaves room for round letters such as "e" and "o", which dip slightly under the
  // baseline.
  EXPECT_LE(ink.maxY, line.baseline() + 1);  // "Hello" has no descenders
}

TEST_F(TextRendering, RightAlignedTextLandsAtTheRightOfItsBox) {
  auto format = makeTextFormat("Inter", 20, 0x000000);
  format->align = TextAlign::Right;
  const TextLayout layout = TextLayout::compute(StyledText::plain("ok", format), fonts, {300, true});
  const Bitmap b = TextRenderer(fonts).render(layout);
  ASSERT_EQ(b.width, 300);
  // The end column is exclusive: columns 0 to 249 must be blank, and the word lies in 250 to 299.
  EXPECT_EQ(inkOf(b, 0, 0, 0, 250).pixels, 0);
  EXPECT_GT(inkOf(b, 0, 250, 0).opaque, 20);
}

TEST_F(TextRendering, RunsKeepTheirOwnColoursAndUnderlineDraws) {
  const StyledText text =
      RichText::parse("<font color=\"#ff0000\">RED</font> <u><font color=\"#0000ff\">blue</font></u>",
                      StyleSheet{}, *makeTextFormat("Inter", 30, 0x00FF00));
  const TextLayout layout = TextLayout::compute(text, fonts, {});
  ASSERT_EQ(layout.lines().size(), 1u);
  const auto& runs = layout.lines()[0].runs;
  // The blank between the words is a run of its own, which puts the blue word at index 2.
  ASSERT_EQ(runs.size(), 3u);
  const Bitmap b = TextRenderer(fonts).render(layout);
  const Ink red = inkOf(b, 0xFF0000, runs[0].x, 0, runs[0].x + runs[0].width);
  const Ink blue = inkOf(b, 0x0000FF, runs[2].x, 0, runs[2].x + runs[2].width);
  EXPECT_TRUE(red.colourRight);
  EXPECT_TRUE(blue.colourRight);
  EXPECT_GT(red.opaque, 50);
  // The underline runs below the baseline under the whole blue run.
  const int baseline = layout.lines()[0].baseline();
  const Ink under = inkOf(b, 0x0000FF, runs[2].x, baseline + 1, runs[2].x + runs[2].width, baseline + 6);
  // Ink in every column of a 60 pixel run gives a difference of 59; the bound of 58 forgives one
  // faint edge column.
  EXPECT_GE(under.maxX - under.minX, runs[2].width - 2);
  const Ink notUnderRed =
      inkOf(b, 0xFF0000, runs[0].x, baseline + 1, runs[0].x + runs[0].width, baseline + 6);
  // "RED" has no descenders, so ink in these rows could only be an underline.
  EXPECT_EQ(notUnderRed.pixels, 0);
}

TEST_F(TextRendering, OverlappingGlyphsBlendWithStraightAlpha) {
  // Negative leading makes the second line overlap the first.
  auto format = makeTextFormat("Inter", 40, 0x3366CC, -30);
  const TextLayout layout = TextLayout::compute(StyledText::plain("MMMM\nMMMM", format), fonts, {});
  const Bitmap b = TextRenderer(fonts).render(layout);
  const Ink ink = inkOf(b, 0x3366CC);
  // Two half-covered pixels combine to alpha 0.75. Without dividing by that alpha, the blue
  // channel would be stored as 153 instead of 204.
  EXPECT_TRUE(ink.colourRight);
  EXPECT_GT(ink.opaque, 200);
}

TEST_F(TextRendering, CacheLaysOutAgainOnlyWhenTextOrFormatChanges) {
  TextCache cache(fonts);
  auto format = makeTextFormat("Inter", 24, 0x58585A);
  const TextLayoutOptions options{200, true};
  StyledText text = StyledText::plain("Pain diary", format);
  ASSERT_EQ(cache.bandCount(text, options), 1);
  EXPECT_FALSE(cache.renderBand(text, options, 0).empty());
  EXPECT_EQ(cache.revision(), 1u);
  cache.layout(text, options);
  // A separate StyledText with equal content must count as the same text, so object identity
  // cannot be the key.
  cache.renderBand(StyledText::plain("Pain diary", format), options, 0);
  EXPECT_EQ(cache.revision(), 1u) << "the same text, laid out once";

  // A shared format changed elsewhere reaches the next layout and picture.
  format->color = 0xFFFFFF;
  // The text still holds the same format pointer, so comparing pointers would miss this change;
  // the format's values have to be compared.
  EXPECT_TRUE(inkOf(cache.renderBand(text, options, 0), 0xFFFFFF).colourRight);
  EXPECT_EQ(cache.revision(), 2u);

  cache.layout(StyledText::plain("Pain diary!", format), options);
  EXPECT_EQ(cache.revision(), 3u);
  // Only the width differs from the call before, and that alone calls for a new layout.
  cache.layout(StyledText::plain("Pain diary!", format), {100, true});
  EXPECT_EQ(cache.revision(), 4u);
}

TEST_F(TextRendering, EmptyTextIsAnEmptyBitmap) {
  const TextLayout layout =
      TextLayout::compute(StyledText::plain("", makeTextFormat("Inter", 20, 0)), fonts, {});
  EXPECT_TRUE(TextRenderer(fonts).render(layout).empty());
}

}  // namespace
}  // namespace engine
