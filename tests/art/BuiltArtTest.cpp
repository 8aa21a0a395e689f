// The built art, read back the way the application reads it: atlases through the engine's
// TextureAtlas, the fonts through SDL_ttf.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "art/BuiltArt.h"
#include "engine/ConcreteTexture.h"

namespace {
using namespace builtart;
namespace fs = std::filesystem;

// Straight-alpha RGBA of one texture pixel, in the texture's reported space; a trimmed
// border is transparent.
std::array<int, 4> pixel(const engine::Texture& t, int x, int y) {
  // A trimmed texture shares its atlas bitmap with others, so a position is first made relative to
  // the content and then moved to the region. With content starting at x 3 and a region at x 100,
  // pixel 5 is read from column 102.
  const engine::Bitmap& b = t.root().bitmap();
  const engine::Rect c = t.contentRect();
  if (x < c.x || y < c.y || x >= c.x + c.width || y >= c.y + c.height) return {0, 0, 0, 0};
  int px = static_cast<int>(t.region().x + x - c.x);
  int py = static_cast<int>(t.region().y + y - c.y);
  const engine::Color colour = b.colorAt(px, py);
  return {colour.r, colour.g, colour.b, colour.a};
}

bool near(const std::array<int, 4>& a, const std::array<int, 4>& b) {
  // Allows a difference of 3 in each channel, alpha included: 100 and 103 match, 100 and 104
  // don't.
  for (int i = 0; i < 4; ++i)
    if (std::abs(a[i] - b[i]) > 3) return false;
  return true;
}

TEST(BuiltArtTest, EveryRegionResolvesAtItsListedSize) {
  for (const ManifestEntry& e : manifest().entries) {
    // Launch images and bitmaps are not atlas regions; LaunchImagesAndBitmapsHaveTheirSizes covers
    // them.
    if (e.target != Target::Graphics && e.target != Target::Icons) continue;
    const engine::TextureAtlas& a = builtAtlas(e.target);
    // Pending art without an SVG must be absent from the atlas. Once the SVG exists, the leftover
    // pending mark is itself the failure.
    if (e.pending && !fileExists(e)) {
      EXPECT_FALSE(a.has(e.name)) << e.name;
      continue;
    }
    EXPECT_FALSE(e.pending) << e.name << " has its art now: remove 'pending' from its manifest line";
    const engine::Texture* t = a.texture(e.name);
    ASSERT_NE(t, nullptr) << e.name << " is not in the " << atlas::targetName(e.target) << " atlas";
    EXPECT_EQ(t->width(), e.width) << e.name;
    EXPECT_EQ(t->height(), e.height) << e.name;
    if (e.keepBorders) {
      // A frame exists where a border was cut off, so having none shows that the region was stored
      // whole.
      EXPECT_FALSE(t->frame()) << e.name << " must not be trimmed";
    }
  }
}

TEST(BuiltArtTest, AtlasesHoldOnlyListedRegionsWithinTheirLimits) {
  for (Target t : {Target::Graphics, Target::Icons}) {
    const engine::TextureAtlas& a = builtAtlas(t);
    EXPECT_LE(a.image().width(), t == Target::Graphics ? 2048 : 1024);
    EXPECT_LE(a.image().height(), 2048);
    for (const std::string& name : a.names()) {
      // The reverse of the test above: it starts from what the atlas holds, and so finds regions
      // that no manifest line accounts for.
      const ManifestEntry* e = manifest().find(name);
      ASSERT_NE(e, nullptr) << name << " is in an atlas but not in the manifest";
      EXPECT_EQ(e->target, t) << name;
    }
  }
}

// Every picture has something in it: a region that renders empty means broken SVG.
TEST(BuiltArtTest, NoRegionIsBlank) {
  for (Target t : {Target::Graphics, Target::Icons}) {
    const engine::TextureAtlas& a = builtAtlas(t);
    for (const std::string& name : a.names()) {
      const engine::Texture* tex = a.texture(name);
      const engine::Rect c = tex->contentRect();
      bool drawn = false;
      // Both loops stop at the first pixel with any alpha, so a drawn region is seldom scanned to
      // its end.
      for (int y = static_cast<int>(c.y); y < c.y + c.height && !drawn; ++y)
        for (int x = static_cast<int>(c.x); x < c.x + c.width && !drawn; ++x)
          drawn = pixel(*tex, x, y)[3] > 0;
      EXPECT_TRUE(drawn) << name << " is fully transparent";
    }
  }
}

// A cut stretches cleanly only if what it stretches is the same all along: the centre
// columns of a 9-slice row by row, its centre rows column by column, the middle of a 3-slice.
TEST(BuiltArtTest, SkinsAreUniformWhereTheirCutsStretch) {
  for (const ManifestEntry& e : manifest().entries) {
    if (!e.slice) continue;
    const engine::Texture* t = builtAtlas(e.target).texture(e.name);
    ASSERT_NE(t, nullptr) << e.name;
    // The rectangle is the part that stretches. With x 10 and width 10, columns 11 to 19 are each
    // compared with column 10, over the full height, because the top and bottom strips stretch
    // sideways too.
    const auto& s = *e.slice;
    for (int y = 0; y < e.height; ++y)
      for (int x = s.x + 1; x < s.x + s.width; ++x)
        ASSERT_TRUE(near(pixel(*t, x, y), pixel(*t, s.x, y)))
            << e.name << ": row " << y << " changes at x " << x << " inside the stretched part";
    // A 3-slice stretches in one direction, so its rows are not compared with each other.
    if (s.kind != 9) continue;
    for (int x = 0; x < e.width; ++x)
      for (int y = s.y + 1; y < s.y + s.height; ++y)
        ASSERT_TRUE(near(pixel(*t, x, y), pixel(*t, x, s.y)))
            << e.name << ": column " << x << " changes at y " << y << " inside the stretched part";
  }
}

TEST(BuiltArtTest, PressedFormsDifferFromTheirPlainForms) {
  for (const ManifestEntry& e : manifest().entries) {
    // The length check leaves out a region named just "_d", whose plain name would be empty.
    if (e.name.size() < 3 || !e.name.ends_with("_d")) continue;
    const engine::Texture* pressed = builtAtlas(e.target).texture(e.name);
    const engine::Texture* plain = builtAtlas(e.target).texture(e.name.substr(0, e.name.size() - 2));
    ASSERT_TRUE(pressed && plain) << e.name;
    int differing = 0;
    for (int y = 0; y < e.height; ++y)
      for (int x = 0; x < e.width; ++x)
        if (!near(pixel(*pressed, x, y), pixel(*plain, x, y))) ++differing;
    // More than a twentieth of the pixels must differ: for a 10 x 10 region that is at least 6.
    EXPECT_GT(differing, e.width * e.height / 20) << e.name << " looks the same as its plain form";
  }
}

// Width and height from a packed picture's header.
std::pair<int, int> packedSize(std::span<const std::uint8_t> b) {
  auto pixels = engine::PackedBitmap::open(b);
  // A picture that can't be opened gets size 0 x 0, which then fails the comparison with the
  // listed size.
  if (!pixels) return {0, 0};
  return {pixels.value().width, pixels.value().height};
}

TEST(BuiltArtTest, LaunchImagesAndBitmapsHaveTheirSizes) {
  for (const ManifestEntry& e : manifest().entries) {
    if (e.target != Target::Launch && e.target != Target::Bitmap) continue;
    if (e.pending && !fileExists(e)) continue;
    EXPECT_FALSE(e.pending) << e.name << " has its art now: remove 'pending' from its manifest line";
    std::vector<std::uint8_t> data;
    // Launch images are separate files beside the program, while bitmaps are embedded in it. If
    // either is missing, data stays empty and the size check reports it by name.
    if (e.target == Target::Launch) {
      std::ifstream in(fs::path(VL_BINARY_DIR) / "bin" / (e.name + ".vlpk"), std::ios::binary);
      data.assign(std::istreambuf_iterator<char>(in), {});
    } else if (auto f = embedded::find("bitmaps/" + e.name + ".vlpk")) {
      data.assign(f->bytes.begin(), f->bytes.end());
    }
    EXPECT_EQ(packedSize(data), std::make_pair(e.width, e.height)) << e.name;
  }
}

TEST(BuiltArtTest, FontsReportTheirFamilyAndWeight) {
  ASSERT_EQ(TTF_Init(), 0);
  for (auto [file, style] :
       {std::pair{"fonts/Roboto-Light.ttf", "Light"}, std::pair{"fonts/Roboto-Regular.ttf", "Regular"}}) {
    auto b = bytes(file);
    ASSERT_FALSE(b.empty()) << file;
    // The 1 hands the stream to SDL_ttf, which closes it with the font. The font reads from these
    // bytes as it goes, so they must outlive it.
    TTF_Font* font = TTF_OpenFontRW(SDL_RWFromConstMem(b.data(), static_cast<int>(b.size())), 1, 20);
    ASSERT_NE(font, nullptr) << file << ": " << TTF_GetError();
    EXPECT_STREQ(TTF_FontFaceFamilyName(font), "Roboto");
    EXPECT_STREQ(TTF_FontFaceStyleName(font), style);
    TTF_CloseFont(font);
  }
  TTF_Quit();
}

TEST(BuiltArtTest, ReminderSoundsAreRealFilesOfTheirFormats) {
  auto caf = bytes("sounds/notify.caf");
  // Stops the test on a short or missing file, before its first bytes are read.
  ASSERT_GT(caf.size(), 1000u);
  EXPECT_EQ(std::string(caf.begin(), caf.begin() + 4), "caff");
  auto mp3 = bytes("sounds/notification.mp3");
  ASSERT_GT(mp3.size(), 1000u);
  bool id3 = std::string(mp3.begin(), mp3.begin() + 3) == "ID3";
  // An MP3 without an ID3 tag starts with a frame header, whose first 11 bits are set: all of the
  // first byte and the top three bits of the second.
  bool frameSync = mp3[0] == 0xFF && (mp3[1] & 0xE0) == 0xE0;
  EXPECT_TRUE(id3 || frameSync);
}

}  // namespace
