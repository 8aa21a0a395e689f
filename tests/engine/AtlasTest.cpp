/*
 * Checks the path from atlas XML to drawable regions. AtlasDescription::parse turns the text into
 * regions or an error that tells the reason, and TextureAtlas::create ties those regions to an
 * image and refuses one that does not fit. The parser tests use small inline documents, while the
 * atlas tests share one document and vary the image size. Failures come back as values holding an
 * error text, so a test checks the result before it reads the value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/AtlasDescription.h"
#include "engine/TextureAtlas.h"
#include "platform/Log.h"

namespace engine {
namespace {

// The regions reach x 14 and y 12, so the image must be at least 14 by 12. "trimmed" stores 4 by 3
// pixels of an 8 by 5 picture, and its negative frame offsets tell how much empty margin was cut
// off at the left and top.
constexpr const char* ATLAS = R"(<?xml version="1.0" encoding="UTF-8"?>
<TextureAtlas imagePath="textAtlas.png">
  <SubTexture name="plain" x="0" y="0" width="10" height="6"/>
  <SubTexture name="trimmed" x="10" y="0" width="4" height="3" frameX="-2" frameY="-1" frameWidth="8" frameHeight="5"/>
  <SubTexture name="plain_d" x="0" y="6" width="10" height="6"/>
</TextureAtlas>)";

TEST(AtlasDescription, ReadsUntrimmedAndTrimmedRegions) {
  auto parsed = AtlasDescription::parse(ATLAS);
  ASSERT_TRUE(parsed) << parsed.error();
  const auto& regions = parsed.value().regions();
  ASSERT_EQ(regions.size(), 3u);
  EXPECT_EQ(regions[0].name, "plain");
  EXPECT_EQ(regions[0].region, (Rect{0, 0, 10, 6}));
  // A region without frame attributes has no frame at all, rather than one equal to its own size.
  EXPECT_FALSE(regions[0].frame);
  EXPECT_EQ(regions[1].region, (Rect{10, 0, 4, 3}));
  ASSERT_TRUE(regions[1].frame);
  EXPECT_EQ(*regions[1].frame, (Rect{-2, -1, 8, 5}));
}

TEST(AtlasDescription, RejectsBadDescriptionsWithTheReason) {
  struct Case {
    const char* xml;
    const char* expected;  // part of the error
  };
  // Each document is meant to fail for one reason, so the expected text shows which check caught
  // it. "1px" and "nan" must both be refused as numbers, and a frame counts only with all four of
  // its attributes.
  const std::vector<Case> cases = {
      {"<TextureAtlas><SubTexture name='a' x='0' y='0' width='1'", "not well-formed"},
      {"<Atlas/>", "root element"},
      {"<TextureAtlas><SubTexture x='0' y='0' width='1' height='1'/></TextureAtlas>", "no name"},
      {"<TextureAtlas><SubTexture name='a' y='0' width='1' height='1'/></TextureAtlas>", "has no x"},
      {"<TextureAtlas><SubTexture name='a' x='1px' y='0' width='1' height='1'/></TextureAtlas>",
       "not a number"},
      {"<TextureAtlas><SubTexture name='a' x='nan' y='0' width='1' height='1'/></TextureAtlas>",
       "not a number"},
      {"<TextureAtlas><SubTexture name='a' x='0' y='0' width='0' height='1'/></TextureAtlas>", "no area"},
      {"<TextureAtlas><SubTexture name='a' x='-1' y='0' width='1' height='1'/></TextureAtlas>", "outside"},
      {"<TextureAtlas><SubTexture name='a' x='0' y='0' width='1' height='1' frameX='0'/></TextureAtlas>",
       "part of a frame"},
      {"<TextureAtlas><SubTexture name='a' x='0' y='0' width='1' height='1' frameX='0' frameY='0' "
       "frameWidth='0' "
       "frameHeight='2'/></TextureAtlas>",
       "frame with no area"},
      {"<TextureAtlas><SubTexture name='a' x='0' y='0' width='1' height='1'/>"
       "<SubTexture name='a' x='1' y='0' width='1' height='1'/></TextureAtlas>",
       "named twice"},
  };
  for (const Case& c : cases) {
    auto parsed = AtlasDescription::parse(c.xml);
    // Stops at the first document that is accepted, because error() is meaningful just for a
    // failed result.
    ASSERT_FALSE(parsed) << c.xml;
    // Matches a part of the message, so the wording around it can change freely.
    EXPECT_NE(parsed.error().find(c.expected), std::string::npos) << c.xml << " -> " << parsed.error();
  }
}

TEST(AtlasDescription, AcceptsDecimalsAndAnEmptyAtlas) {
  // Quotes may be single, numbers may have decimals, and a leading plus sign is taken: "+2" reads
  // as 2.
  auto parsed = AtlasDescription::parse(
      "<TextureAtlas><SubTexture name='a' x='1.5' y='+2' width='3.25' height='4'/></TextureAtlas>");
  ASSERT_TRUE(parsed) << parsed.error();
  EXPECT_EQ(parsed.value().regions()[0].region, (Rect{1.5f, 2, 3.25f, 4}));
  auto empty = AtlasDescription::parse("<TextureAtlas imagePath='icons'/>");
  ASSERT_TRUE(empty);
  // An atlas with no regions is valid, unlike a region with no area.
  EXPECT_TRUE(empty.value().regions().empty());
}

class TextureAtlasTest : public ::testing::Test {
 protected:
  // The default 16 by 12 image leaves room around the regions of ATLAS, so creation succeeds.
  static TextureAtlas make(int width = 16, int height = 12, const char* xml = ATLAS) {
    auto atlas = TextureAtlas::create(Texture::fromBitmap(Bitmap(width, height)), xml);
    // ASSERT_TRUE would not compile here, since it returns without a value and this function has
    // to return an atlas.
    EXPECT_TRUE(atlas) << atlas.error();
    return std::move(atlas).value();
  }
};

TEST_F(TextureAtlasTest, RegionsReportTheirFrameSizeAndPlaceTheirPixels) {
  TextureAtlas atlas = make();
  const Texture* plain = atlas.texture("plain");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->width(), 10);
  EXPECT_EQ(plain->height(), 6);
  EXPECT_EQ(plain->contentRect(), (Rect{0, 0, 10, 6}));
  // Regions share the root texture of the atlas image; the pixels are not copied for each name.
  EXPECT_EQ(&plain->root(), &atlas.image().root());

  const Texture* trimmed = atlas.texture("trimmed");
  ASSERT_NE(trimmed, nullptr);
  // The size is that of the frame, 8 by 5, so a trimmed picture takes the same room in a layout as
  // the untrimmed one. The 4 by 3 stored pixels show up in region() instead.
  EXPECT_EQ(trimmed->width(), 8);
  EXPECT_EQ(trimmed->height(), 5);
  EXPECT_EQ(trimmed->region(), (Rect{10, 0, 4, 3}));
  // Drawn at (-frameX, -frameY) inside its frame.
  EXPECT_EQ(trimmed->contentRect(), (Rect{2, 1, 4, 3}));

  // The argument is a prefix: "plain_d" is included and "trimmed" is not.
  EXPECT_EQ(atlas.names("plain"), (std::vector<std::string>{"plain", "plain_d"}));
}

TEST_F(TextureAtlasTest, AMissingNameGivesNoneAndIsLogged) {
  TextureAtlas atlas = make();
  // Declared before the sink, whose callback refers to it, so it is destroyed after the sink. The
  // callback copies each line into a string because a view does not own its text.
  std::vector<std::string> lines;
  auto sink =
      platform::Log::addSink([&](platform::LogLevel, std::string_view line) { lines.emplace_back(line); });
  EXPECT_EQ(atlas.texture("Ico_Nowhere"), nullptr);
  EXPECT_FALSE(atlas.has("Ico_Nowhere"));
  // One line for two queries: texture() reports the missing name, while has() is a plain question
  // and logs nothing.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("Ico_Nowhere"), std::string::npos);
}

TEST_F(TextureAtlasTest, ARegionOutsideTheImageIsRejected) {
  // At 12 wide "plain" still fits, and "plain_d" ends exactly at the height of 12, so "trimmed" is
  // the one region that can be named in the error.
  auto atlas = TextureAtlas::create(Texture::fromBitmap(Bitmap(12, 12)), ATLAS);  // "trimmed" ends at x 14
  ASSERT_FALSE(atlas);
  EXPECT_NE(atlas.error().find("\"trimmed\""), std::string::npos) << atlas.error();
}

}  // namespace
}  // namespace engine
