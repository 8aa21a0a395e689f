/*
 * Loads SVG artwork, changes it through calls such as showFrame, setText and setVisible, then
 * rasterises it and reads single pixels or counts inked ones. Tests that need real artwork take a
 * fresh document from loadFrames(), so one test's changes don't reach the next. The sample points,
 * ids and colours come from the fixture vector/frames.svg, so an edit to that drawing has to be
 * matched here.
 */
#include <gtest/gtest.h>

#include "engine/vector/Rasteriser.h"
#include "engine/vector/SvgDocument.h"
#include "engine/vector/VectorTestSupport.h"

namespace engine {
namespace {

using namespace engine::testing;

SvgDocument loadFrames() {
  auto doc = SvgDocument::load(readFixture("vector/frames.svg"));
  EXPECT_TRUE(doc.ok()) << doc.error();
  return std::move(doc).value();
}

// A failed rasterisation is recorded and gives back a default Bitmap, so value() is taken from a
// good result only.
Bitmap draw(const VectorGraphic& g, double scale = 1, double extra = 0) {
  auto b = Rasteriser::rasterise(g, scale, extra);
  EXPECT_TRUE(b.ok()) << b.error();
  return b.ok() ? std::move(b).value() : Bitmap();
}

TEST(SvgDocument, RejectsWhatIsNoDrawing) {
  EXPECT_FALSE(SvgDocument::load("").ok());
  // The rect is left open, so this is not well-formed XML.
  EXPECT_FALSE(SvgDocument::load("<svg width='10' height='10'><rect></svg>").ok());
  // Well-formed, but the root element is not svg.
  EXPECT_FALSE(SvgDocument::load("<html><body/></html>").ok());
  // A proper svg root, yet neither width and height nor a viewBox gives it a size.
  EXPECT_FALSE(SvgDocument::load("<svg xmlns='http://www.w3.org/2000/svg'/>").ok());
  // With no width or height the size comes from the last two viewBox numbers, here 30 by 20.
  auto viewBoxOnly = SvgDocument::load("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 30 20'/>");
  ASSERT_TRUE(viewBoxOnly.ok()) << viewBoxOnly.error();
  EXPECT_EQ(viewBoxOnly.value().width(), 30);
  EXPECT_EQ(viewBoxOnly.value().height(), 20);
}

TEST(SvgDocument, FramesAreTheTopLevelGroupsWithIdsAndTheFirstShows) {
  SvgDocument doc = loadFrames();
  EXPECT_EQ(doc.width(), 200);
  EXPECT_EQ(doc.height(), 100);
  EXPECT_EQ(doc.frames(), (std::vector<std::string>{"day", "week", "month"}));
  EXPECT_EQ(doc.currentFrame(), "day");
}

TEST(SvgDocument, OnlyTheShownFrameDraws) {
  SvgDocument doc = loadFrames();
  struct Expect {
    const char* frame;
    std::array<int, 4> atDay, atWeek, atMonth;
  };
  // Each frame has its own sample point at y 30: x 30, 70 or 110. Showing "week" must colour x 70
  // and also clear x 30, so the frame shown before has to go.
  for (const Expect& e :
       {Expect{"day", rgba(0xFF0000), CLEAR, CLEAR}, Expect{"week", CLEAR, rgba(0x0000FF), CLEAR},
        Expect{"month", CLEAR, CLEAR, rgba(0xFFFF00)}}) {
    ASSERT_TRUE(doc.showFrame(e.frame).ok());
    const Bitmap b = draw(doc);
    EXPECT_EQ(pixel(b, 30, 30), e.atDay) << e.frame;
    EXPECT_EQ(pixel(b, 70, 30), e.atWeek) << e.frame;
    EXPECT_EQ(pixel(b, 110, 30), e.atMonth) << e.frame;
    EXPECT_EQ(pixel(b, 5, 5), rgba(0x00FF00)) << "content outside the frames always draws";
  }
  EXPECT_FALSE(doc.showFrame("year").ok());
  // There are three frames, so index 9 is out of range and is refused like an unknown name.
  EXPECT_FALSE(doc.showFrame(std::size_t{9}).ok());
  ASSERT_TRUE(doc.showFrame(std::size_t{1}).ok());
  EXPECT_EQ(doc.currentFrame(), "week");
}

TEST(SvgDocument, BoundsIncludeGroupTransformsWhetherShownOrNot) {
  SvgDocument doc = loadFrames();
  ASSERT_TRUE(doc.showFrame("month").ok());  // the markers' frame is hidden now
  const auto level0 = doc.bounds("level0");
  ASSERT_TRUE(level0.has_value());
  // (5, 10) scaled by 2 then moved by (50, 30); 2 × 2 becomes 4 × 4.
  EXPECT_DOUBLE_EQ(level0->x, 60);
  EXPECT_DOUBLE_EQ(level0->y, 50);
  EXPECT_DOUBLE_EQ(level0->width, 4);
  EXPECT_DOUBLE_EQ(level0->height, 4);
  // Still measured with "month" showing, so hiding a frame must not empty its bounds.
  const auto week = doc.bounds("week");
  ASSERT_TRUE(week.has_value());
  EXPECT_DOUBLE_EQ(week->x, 60);
  EXPECT_DOUBLE_EQ(week->right(), 80);
  EXPECT_FALSE(doc.bounds("nothing").has_value());
  EXPECT_FALSE(doc.bounds("").has_value());
}

TEST(SvgDocument, SettingTextChangesThePixels) {
  SvgDocument doc = loadFrames();
  EXPECT_EQ(doc.text("dateRange_txt"), "Jan");
  const Bitmap before = draw(doc);
  const auto oldBounds = doc.bounds("dateRange_txt");
  ASSERT_TRUE(doc.setText("dateRange_txt", "Mon Jan 1 2024 - Sun Jan 7 2024").ok());
  EXPECT_EQ(doc.text("dateRange_txt"), "Mon Jan 1 2024 - Sun Jan 7 2024");
  const Bitmap after = draw(doc);
  // Index 3 is alpha, so a faint antialiased edge counts as ink too. Column x1 itself is left out.
  auto inkIn = [](const Bitmap& b, int x0, int x1) {
    int n = 0;
    for (int y = 70; y < 100; ++y) {
      for (int x = x0; x < x1; ++x) n += pixel(b, x, y)[3] > 0;
    }
    return n;
  };
  // Columns 60 to 114 are empty beside the short "Jan", so ink found there later belongs to the
  // longer text.
  EXPECT_EQ(inkIn(before, 60, 115), 0);
  EXPECT_GT(inkIn(after, 60, 115), 30);
  const auto newBounds = doc.bounds("dateRange_txt");
  ASSERT_TRUE(oldBounds && newBounds);
  // The bounds must be measured again after setText: 31 characters now stand where 3 did.
  EXPECT_GT(newBounds->width, oldBounds->width * 3);
}

// Counts the pixels that are not fully transparent; x1 and y1 are exclusive.
int inkIn(const Bitmap& b, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) n += pixel(b, x, y)[3] > 0;
  }
  return n;
}

TEST(SvgDocument, TextSetFromCodeShowsOnlyWithItsFrame) {
  SvgDocument doc = loadFrames();
  ASSERT_TRUE(doc.setText("weekNote", "Week 1").ok());
  // The text is accepted while its frame is hidden, but must not show until that frame does.
  EXPECT_EQ(inkIn(draw(doc), 140, 40, 200, 60), 0) << "the day frame shows";
  ASSERT_TRUE(doc.showFrame("week").ok());
  EXPECT_GT(inkIn(draw(doc), 140, 40, 200, 60), 20);
  ASSERT_TRUE(doc.setText("weekNote", "").ok());
  EXPECT_EQ(inkIn(draw(doc), 140, 40, 200, 60), 0);
}

TEST(SvgDocument, KeptPixelsFollowTheScaleAndPlacement) {
  SvgDocument doc = loadFrames();
  EXPECT_EQ(pixel(draw(doc, 1), 30, 30), rgba(0xFF0000));
  // Drawn after a pass at scale 1, whose pixels must not be reused. Pixel 79 is centred on 39.75
  // in the artwork and pixel 81 on 40.75, either side of the square's right edge.
  const Bitmap twice = draw(doc, 2);
  EXPECT_EQ(pixel(twice, 79, 79), rgba(0xFF0000));
  EXPECT_EQ(pixel(twice, 81, 60), CLEAR);
  // Placed between pixels, the artwork is drawn afresh there, not shifted whole pixels.
  auto shared = std::make_shared<SvgDocument>(loadFrames());
  Drawing holder;
  holder.place(shared, 0.5, 0);
  const Bitmap placed = draw(holder);
  // Half a pixel to the right, the square's left edge covers half of pixel 20, so its alpha is
  // about 255 / 2. A shift by whole pixels would give 0 or 255.
  EXPECT_NEAR(pixel(placed, 20, 30)[3], 128, 3);
  EXPECT_EQ(pixel(placed, 30, 30), rgba(0xFF0000));
}

TEST(SvgDocument, SetTextReplacesEveryPieceAndIsNeverMarkup) {
  SvgDocument doc = loadFrames();
  EXPECT_EQ(doc.text("label_grp"), "ab");
  // Read as markup this would be a single red ampersand, with far less ink than the literal
  // characters.
  ASSERT_TRUE(doc.setText("label_grp", "<tspan fill='red'>&amp;</tspan>").ok());
  EXPECT_EQ(doc.text("label_grp"), "<tspan fill='red'>&amp;</tspan>");
  int ink = 0;
  const Bitmap b = draw(doc);
  for (int y = 60; y < 75; ++y) {
    for (int x = 120; x < 200; ++x) ink += pixel(b, x, y)[3] > 0;
  }
  EXPECT_GT(ink, 40) << "the markup shows as the literal text it is";
  // "corner" exists but holds no text, so setting text on it fails just as it does for an unknown
  // id.
  EXPECT_FALSE(doc.setText("corner", "x").ok());
  EXPECT_FALSE(doc.setText("nothing", "x").ok());
}

TEST(SvgDocument, ElementsCanBeHiddenAndShown) {
  SvgDocument doc = loadFrames();
  ASSERT_TRUE(doc.setVisible("corner", false).ok());
  EXPECT_EQ(pixel(draw(doc), 5, 5), CLEAR);
  ASSERT_TRUE(doc.setVisible("corner", true).ok());
  EXPECT_EQ(pixel(draw(doc), 5, 5), rgba(0x00FF00));
  EXPECT_FALSE(doc.setVisible("nothing", false).ok());
}

TEST(SvgDocument, TheOverlayDrawsOverTheArtworkInItsCoordinates) {
  SvgDocument doc = loadFrames();
  // The square runs from 25 to 35 in artwork units, so at scale 2 it covers pixels 50 to 70: 60 is
  // blue, while 45 still shows the red beneath.
  doc.overlay().beginFill(0x0000FF);
  doc.overlay().drawRect(25, 25, 10, 10);
  doc.overlay().endFill();
  const Bitmap b = draw(doc, 2);
  EXPECT_EQ(pixel(b, 60, 60), rgba(0x0000FF));
  EXPECT_EQ(pixel(b, 45, 45), rgba(0xFF0000));
}

}  // namespace
}  // namespace engine
