/*
 * Checks FontRegistry against real Inter and Roboto files and SDL_ttf itself, so it needs those
 * fonts installed at the given paths. Registering a file or a block of bytes yields a family name,
 * a TextFormat then asks for that name with a size and style, and the registry hands back a
 * TTF_Font or measures text with it. The last tests run TextLayout over such a registry to see
 * that line breaking holds with real, kerned widths.
 */
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "engine/text/FontRegistry.h"
#include "engine/text/Fonts.h"
#include "engine/text/TextLayout.h"
#include "platform/FileContents.h"

namespace engine {
namespace {

using namespace engine::testing;

TEST(FontRegistry, RegistersUnderTheFamilyTheFontReports) {
  FontRegistry fonts;
  auto inter = fonts.registerFile(INTER_REGULAR);
  auto roboto = fonts.registerFile(ROBOTO_REGULAR);
  ASSERT_TRUE(inter.ok()) << inter.error();
  ASSERT_TRUE(roboto.ok()) << roboto.error();
  EXPECT_EQ(inter.value(), "Inter");
  EXPECT_EQ(roboto.value(), "Roboto");
  EXPECT_TRUE(fonts.hasFamily("Inter"));
  EXPECT_FALSE(fonts.hasFamily("Helvetica 55 Roman"));
}

struct FaceCase {
  const char* file;
  const char* family;
};

class FaceNames : public ::testing::TestWithParam<FaceCase> {};

TEST_P(FaceNames, LightAndRegularFacesGetNamesThatTellThemApart) {
  FontRegistry fonts;
  auto family = fonts.registerFile(GetParam().file);
  ASSERT_TRUE(family.ok()) << family.error();
  EXPECT_EQ(family.value(), GetParam().family);
}

// The two directories must come before FILES, which is built from them. The cases hold c_str
// pointers into FILES, so its strings must live as long as the tests run.
const std::string ROBOTO_DIR = "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/";
const std::string INTER_DIR = "/usr/share/fonts/opentype/inter/";
const std::string FILES[] = {ROBOTO_DIR + "Roboto-Light.ttf",       ROBOTO_DIR + "Roboto-Bold.ttf",
                             ROBOTO_DIR + "Roboto-LightItalic.ttf", ROBOTO_DIR + "Roboto-Medium.ttf",
                             INTER_DIR + "Inter-Light.otf",         INTER_DIR + "Inter-BoldItalic.otf"};

// TextFormat asks for bold and italic by flags, so Bold and BoldItalic stay in the plain family,
// while a weight with no flag, Light or Medium, is named in the family: LightItalic is Roboto
// Light.
INSTANTIATE_TEST_SUITE_P(
    Cases, FaceNames,
    ::testing::Values(FaceCase{FILES[0].c_str(), "Roboto Light"}, FaceCase{FILES[1].c_str(), "Roboto"},
                      FaceCase{FILES[2].c_str(), "Roboto Light"}, FaceCase{FILES[3].c_str(), "Roboto Medium"},
                      FaceCase{FILES[4].c_str(), "Inter Light"}, FaceCase{FILES[5].c_str(), "Inter"}));

TEST(FontRegistry, TheLightAndTheRegularFaceDrawDifferently) {
  FontRegistry fonts;
  registerOrFail(fonts, FILES[0].c_str());
  registerOrFail(fonts, ROBOTO_REGULAR);
  TextFormat light{.family = "Roboto Light", .size = 40};
  TextFormat regular{.family = "Roboto", .size = 40};
  EXPECT_NE(fonts.font(light), fonts.font(regular));
  EXPECT_STREQ(TTF_FontFaceStyleName(fonts.font(light)), "Light");
  EXPECT_STREQ(TTF_FontFaceStyleName(fonts.font(regular)), "Regular");
}

// Bytes that outlive the registry (an embedded file) are read where they lie: a size
// opened after registering measures as the same font registered from its file.
TEST(FontRegistry, ReadsAnEmbeddedFontInPlace) {
  // Static, so that the bytes outlive the registry that reads them in place.
  static const auto bytes = platform::FileContents::bytes(ROBOTO_REGULAR);
  ASSERT_TRUE(bytes);
  FontRegistry embedded;
  FontRegistry fromFile;
  auto family = embedded.registerEmbeddedFont(*bytes);
  ASSERT_TRUE(family.ok()) << family.error();
  EXPECT_EQ(family.value(), "Roboto");
  registerOrFail(fromFile, ROBOTO_REGULAR);
  for (int size : {12, 40}) {
    const TextFormat format{.family = "Roboto", .size = size};
    EXPECT_EQ(embedded.measure(format, "Back pain"), fromFile.measure(format, "Back pain")) << size;
  }
  EXPECT_FALSE(embedded.registerEmbeddedFont({}).ok());
}

TEST(FontRegistry, RejectsWhatIsNoFont) {
  FontRegistry fonts;
  EXPECT_FALSE(fonts.registerFont({}).ok());
  EXPECT_FALSE(fonts.registerFont({'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'}).ok());
  EXPECT_FALSE(fonts.registerFile("/nonexistent/font.ttf").ok());
  // A refused font leaves no trace: no family is listed, and with none to fall back on, font gives
  // null.
  EXPECT_TRUE(fonts.families().empty());
  EXPECT_EQ(fonts.font(TextFormat{}), nullptr);
}

TEST(FontRegistry, OpensOneFontPerFaceAndSize) {
  FontRegistry fonts;
  registerOrFail(fonts, INTER_REGULAR);
  TextFormat f{.family = "Inter", .size = 26};
  // The registry keeps the opened font and hands out the same pointer again, so equal pointers
  // mean that nothing was opened twice.
  TTF_Font* a = fonts.font(f);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(fonts.font(f), a);
  f.color = 0xFF0000;  // colour is no part of the font
  EXPECT_EQ(fonts.font(f), a);
  f.size = 40;
  EXPECT_NE(fonts.font(f), a);
  // Sizes are pixels: a 40 px face is about 40 px from ascender to descender.
  EXPECT_NEAR(TTF_FontAscent(fonts.font(f)) - TTF_FontDescent(fonts.font(f)), 48, 10);
}

TEST(FontRegistry, BoldUsesTheBoldFaceWhereOneIsRegistered) {
  FontRegistry fonts;
  registerOrFail(fonts, INTER_REGULAR);
  TextFormat regular{.family = "Inter", .size = 30};
  TextFormat bold = regular;
  bold.bold = true;
  // With the regular face alone, bold is made by SDL_ttf's bold style on that face. Registering
  // the bold file must then change the answer for the very same format, so a font handed out
  // earlier cannot simply be kept as the answer.
  const int synthetic = fonts.measure(bold, "Wide words");
  TTF_Font* emboldened = fonts.font(bold);
  EXPECT_EQ(TTF_GetFontStyle(emboldened) & TTF_STYLE_BOLD, TTF_STYLE_BOLD);

  registerOrFail(fonts, INTER_BOLD);
  TTF_Font* face = fonts.font(bold);
  EXPECT_NE(face, emboldened);
  EXPECT_STREQ(TTF_FontFaceStyleName(face), "Bold");
  EXPECT_GT(fonts.measure(bold, "Wide words"), fonts.measure(regular, "Wide words"));
  EXPECT_GT(synthetic, 0);
}

TEST(FontRegistry, UnknownFamilyFallsBackToTheFirstRegistered) {
  FontRegistry fonts;
  registerOrFail(fonts, ROBOTO_REGULAR);
  registerOrFail(fonts, INTER_REGULAR);
  // Roboto was registered first, so it is the fallback although Inter came later.
  TextFormat unknown{.family = "Helvetica 55 Roman", .size = 20};
  TextFormat roboto{.family = "Roboto", .size = 20};
  EXPECT_EQ(fonts.font(unknown), fonts.font(roboto));
}

TEST(FontRegistry, MeasuresAsSdlTtfDoesAndFitsWholeCharacters) {
  FontRegistry fonts;
  registerOrFail(fonts, INTER_REGULAR);
  TextFormat f{.family = "Inter", .size = 24};
  int w = 0;
  int h = 0;
  // The dash and the accented letter take three and two bytes in UTF-8, so taking bytes for
  // characters would show here as a wrong width.
  ASSERT_EQ(TTF_SizeUTF8(fonts.font(f), "Back care \u2013 caf\u00e9", &w, &h), 0);
  EXPECT_EQ(fonts.measure(f, "Back care \u2013 caf\u00e9"), w);
  EXPECT_EQ(fonts.measure(f, ""), 0);

  const std::string word = "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9";
  const int one = fonts.measure(f, "\u00e9");
  // Room for three and a half characters: the half is not used, and the result counts bytes, 3 × 2
  // = 6. A width of 1 has no room for the first character and gives 0.
  const std::size_t fits = fonts.fit(f, word, one * 3 + one / 2);
  EXPECT_EQ(fits, 6u);  // three two-byte characters
  EXPECT_EQ(fonts.fit(f, word, 1), 0u);
}

struct RealWrapCase {
  const char* font;
  int size;
  int width;
};

class RealFontWrapping : public ::testing::TestWithParam<RealWrapCase> {};

TEST_P(RealFontWrapping, EveryLineFitsAndLinesStackByTheFontsHeight) {
  FontRegistry fonts;
  auto family = fonts.registerFile(GetParam().font);
  ASSERT_TRUE(family.ok());
  auto format = makeTextFormat(family.value(), GetParam().size, 0x58585A);
  const std::string text =
      "Sit upright with your back supported, feet flat on the floor and knees level with your hips.";
  const TextLayout layout =
      TextLayout::compute(StyledText::plain(text, format), fonts, {GetParam().width, true});
  ASSERT_GT(layout.lines().size(), 1u);
  // Rebuilt from the runs with one space between them. Equality with the text shows that no word
  // is lost, split or repeated, and that the space at each break belongs to neither line.
  std::string joined;
  for (const LaidOutLine& line : layout.lines()) {
    // Breaking sums the widths of words and spaces; the whole line, kerned, may come out a
    // pixel or two wider.
    EXPECT_LE(line.width, GetParam().width + 2);
    for (const LaidOutRun& run : line.runs) {
      EXPECT_EQ(run.width, fonts.measure(*format, run.text));
      if (!joined.empty()) joined += ' ';
      joined += run.text;
    }
  }
  EXPECT_EQ(joined, text);
  // With one paragraph and no leading passed, the height is just the line height times the number
  // of lines.
  const int lineHeight = fonts.ascent(*format) + fonts.descent(*format);
  EXPECT_EQ(layout.measuredHeight(), lineHeight * static_cast<int>(layout.lines().size()));
  // Wrapping is greedy: the next line's first word did not fit on the line before.
  for (std::size_t i = 0; i + 1 < layout.lines().size(); ++i) {
    // The text has one format, so the first run is taken as the whole line. A line of one word has
    // no space: find gives npos and substr keeps it whole.
    const std::string& next = layout.lines()[i + 1].runs.front().text;
    const std::string firstWord = next.substr(0, next.find(' '));
    const std::string candidate = layout.lines()[i].runs.front().text + " " + firstWord;
    EXPECT_GT(fonts.measure(*format, candidate), GetParam().width) << candidate;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RealFontWrapping,
                         ::testing::Values(RealWrapCase{INTER_REGULAR, 26, 300},
                                           RealWrapCase{INTER_REGULAR, 16, 180},
                                           RealWrapCase{ROBOTO_REGULAR, 30, 420},
                                           RealWrapCase{ROBOTO_REGULAR, 20, 123}));

}  // namespace
}  // namespace engine
