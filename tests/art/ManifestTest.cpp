/*
 * Feeds small manifest texts to parseManifest and rectangle lists to packAll, then checks what
 * comes back. The manifest tests cover one text that must parse whole and a table of texts that
 * must each fail with a telling message. The packing tests check geometry alone: sizes kept,
 * bounds respected, no two rectangles overlapping, and an empty result when the space is too
 * small.
 */
#include <gtest/gtest.h>

#include "atlas/Manifest.h"
#include "atlas/MaxRectsPacker.h"

namespace atlas {
namespace {

TEST(ManifestTest, ReadsTargetsSizesAndOptions) {
  Manifest m;
  std::string error;
  ASSERT_TRUE(
      parseManifest("# comment\n"
                    "icon icons 65 65\n"
                    "button graphics 43 85 nine=17,16,9,50   # a skin\n"
                    "button_d graphics 43 85 nine=17,16,9,50\n"
                    "row graphics 96 85 three=20,10\n"
                    "strip graphics 1 116 keep\n"
                    "figure graphics 204 208 pending\n"
                    "thumbBMP bitmap 640 360 pending\n"
                    "Default@2x launch 640 960\n",
                    m, error))
      << error;
  ASSERT_EQ(m.entries.size(), 8u);
  EXPECT_EQ(m.find("icon")->target, Target::Icons);
  EXPECT_FALSE(m.find("icon")->keepBorders);
  const ManifestEntry* button = m.find("button");
  // Asserted, not expected, because the next lines read through the slice.
  ASSERT_TRUE(button->slice);
  EXPECT_EQ(button->slice->kind, 9);
  EXPECT_EQ(button->slice->x, 17);
  // The four numbers are x, y, width and height, so nine=17,16,9,50 has its centre end at 26 of 43
  // across and 66 of 85 down.
  EXPECT_EQ(button->slice->height, 50);
  // This line has no "keep" option: being sliced is enough to keep the borders.
  EXPECT_TRUE(button->keepBorders);
  EXPECT_EQ(m.find("row")->slice->kind, 3);
  EXPECT_EQ(m.find("row")->slice->width, 10);
  EXPECT_TRUE(m.find("strip")->keepBorders);
  EXPECT_TRUE(m.find("figure")->pending);
  EXPECT_EQ(m.find("thumbBMP")->target, Target::Bitmap);
  EXPECT_EQ(m.find("Default@2x")->target, Target::Launch);
  EXPECT_EQ(m.find("nothing"), nullptr);
}

TEST(ManifestTest, BadLinesAreRefusedNamingTheProblem) {
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"a graphics 10\n", "line 1"},
      {"a atlas 10 10\n", "unknown target 'atlas'"},
      {"a graphics 10 x\n", "bad size for a"},
      {"a graphics 0 10\n", "bad size for a"},
      {"a graphics 10 10 shiny\n", "unknown option 'shiny'"},
      {"a graphics 10 10 nine=5,5,6,2\n", "9-slice centre of a"},
      {"a graphics 10 10 nine=1,2,3\n", "unknown option"},
      {"a graphics 10 10 three=8,3\n", "3-slice cut of a"},
      {"a graphics 10 10\n\na icons 10 10\n", "line 3: region a is listed twice"},
      {"a_d graphics 10 10\n", "a_d has no plain form a"},
      {"a graphics 10 10\na_d graphics 10 11\n", "a_d is 10 x 11 but its plain form a is 10 x 10"},
      {"a graphics 10 10\na_d icons 10 10\n", "plain form a"},
  };
  for (const auto& c : cases) {
    Manifest m;
    std::string error;
    EXPECT_FALSE(parseManifest(c.text, m, error)) << c.text;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << " gave: " << error;
  }
}

TEST(PackerTest, PacksWithoutOverlapInsideTheBin) {
  std::vector<Rect> sizes;
  // A fixed seed gives the same 300 sizes on each run, so a failure can be repeated. Unsigned
  // overflow wraps by definition.
  unsigned seed = 7;
  for (int i = 0; i < 300; ++i) {
    seed = seed * 1103515245u + 12345u;
    int w = 1 + static_cast<int>((seed >> 8) % 120);
    int h = 1 + static_cast<int>((seed >> 16) % 90);
    sizes.push_back({0, 0, w, h});
  }
  sizes.push_back({0, 0, 960, 1});
  sizes.push_back({0, 0, 1, 855});
  auto packed = packAll(sizes, 1024, 2048);
  ASSERT_TRUE(packed);
  ASSERT_EQ(packed->positions.size(), sizes.size());
  EXPECT_LE(packed->width, 1024);
  EXPECT_LE(packed->height, 2048);
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    const Rect& a = packed->positions[i];
    EXPECT_EQ(a.width, sizes[i].width);
    EXPECT_EQ(a.height, sizes[i].height);
    EXPECT_LE(a.x + a.width, packed->width);
    EXPECT_LE(a.y + a.height, packed->height);
    for (std::size_t j = i + 1; j < sizes.size(); ++j) {
      const Rect& b = packed->positions[j];
      // Sharing an edge is allowed: x 0 with width 64 and x 64 are apart.
      bool apart =
          a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
      ASSERT_TRUE(apart) << "regions " << i << " and " << j << " overlap";
    }
  }
}

TEST(PackerTest, SaysSoWhenTheSizesDoNotFit) {
  // Side by side they need 1200 of 1024, stacked 1200 of 1000.
  EXPECT_FALSE(packAll({{0, 0, 600, 600}, {0, 0, 600, 600}}, 1024, 1000));
  EXPECT_FALSE(packAll({{0, 0, 2049, 10}}, 2048, 2048));
  // Two 64-wide squares fill 128 x 64 with nothing left over, so a packer that reserved a gap
  // would fail here.
  auto exact = packAll({{0, 0, 64, 64}, {0, 0, 64, 64}}, 128, 64);
  ASSERT_TRUE(exact);
  EXPECT_EQ(exact->width * exact->height, 128 * 64);
}

}  // namespace
}  // namespace atlas
