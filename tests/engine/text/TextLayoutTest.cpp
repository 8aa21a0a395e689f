#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/FakeMetrics.h"
#include "engine/text/TextLayout.h"

namespace engine {
namespace {

using testing::FakeMetrics;

// Joins the runs of each line, so tests can compare line breaks without caring where one run ends
// and the next begins. A line without runs gives an empty string, and a bullet, being a run
// itself, appears in front of its line's text.
std::vector<std::string> lineTexts(const TextLayout& layout) {
  std::vector<std::string> out;
  for (const LaidOutLine& line : layout.lines()) {
    std::string text;
    for (const LaidOutRun& run : line.runs) text += run.text;
    out.push_back(text);
  }
  return out;
}

TextFormatPtr format10(int leading = 0, TextAlign align = TextAlign::Left) {
  auto f = makeTextFormat("Fake", 10, 0x112233, leading);
  f->align = align;
  return f;
}

struct WrapCase {
  // Becomes part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  std::string text;
  // 0 means there is no box width.
  int width;
  bool wrap;
  std::vector<std::string> lines;
  // Width of the widest line, not counting ordinary spaces at a line's end.
  int measuredWidth;
};

class Wrapping : public ::testing::TestWithParam<WrapCase> {};

TEST_P(Wrapping, BreaksLinesAndMeasures) {
  const WrapCase& c = GetParam();
  FakeMetrics metrics;
  const TextLayout layout =
      TextLayout::compute(StyledText::plain(c.text, format10()), metrics, {c.width, c.wrap});
  EXPECT_EQ(lineTexts(layout), c.lines);
  EXPECT_EQ(layout.measuredWidth(), c.measuredWidth);
  // Lines of 10 px type are 10 px apart with no leading.
  EXPECT_EQ(layout.measuredHeight(), 10 * static_cast<int>(c.lines.size()));
}

// Two bytes in UTF-8 but one 10 px character, so "aa", this and "bb" together measure 50.
const std::string NBSP = "\u00A0";

// Seven characters fill a 70 px box exactly; at 69 the line breaks, the space goes and the widest
// line is 30. In greedyFill "aa bb" takes all 50 px, and adding " cc" would need 80. A word wider
// than the box first moves to a new line and is then cut every three characters at 30 px. A
// no-break space holds its word together, but when that word has to be cut it stays on its line
// and is measured, unlike an ordinary space: "a" and NBSP make 20.
INSTANTIATE_TEST_SUITE_P(
    Cases, Wrapping,
    ::testing::Values(
        WrapCase{"oneLineFits", "one two", 100, true, {"one two"}, 70},
        WrapCase{"exactFit", "one two", 70, true, {"one two"}, 70},
        WrapCase{"breaksAtSpace", "one two", 69, true, {"one", "two"}, 30},
        WrapCase{"greedyFill", "aa bb cc dd", 50, true, {"aa bb", "cc dd"}, 50},
        WrapCase{"spacesAtBreakVanish", "aa    bb", 30, true, {"aa", "bb"}, 20},
        WrapCase{"noWrapWithoutFlag", "one two three", 30, false, {"one two three"}, 130},
        WrapCase{"explicitBreaks", "a\nbb\n\nccc", 0, false, {"a", "bb", "", "ccc"}, 30},
        WrapCase{"crlfIsOneBreak", "a\r\nb", 0, false, {"a", "b"}, 10},
        WrapCase{"explicitAndWrap", "aa bb\ncc", 30, true, {"aa", "bb", "cc"}, 20},
        WrapCase{"longWordBreaksByCharacter", "abcdefgh", 30, true, {"abc", "def", "gh"}, 30},
        WrapCase{"longWordStartsOnNewLine", "x abcdef", 30, true, {"x", "abc", "def"}, 30},
        WrapCase{"multibyteCharacters",
                 "\u00e9\u00e9\u00e9\u00e9",
                 20,
                 true,
                 {"\u00e9\u00e9", "\u00e9\u00e9"},
                 20},
        WrapCase{"nbspDoesNotBreak", "aa" + NBSP + "bb cc", 50, true, {"aa" + NBSP + "bb", "cc"}, 50},
        WrapCase{"nbspWordTooLongBreaksByCharacter", "a" + NBSP + "b", 20, true, {"a" + NBSP, "b"}, 20},
        WrapCase{"leadingSpacesOfALineKept", "  a", 0, false, {"  a"}, 30},
        WrapCase{"trailingSpacesNotMeasured", "ab   ", 0, false, {"ab"}, 20}),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

// No text gives no lines at all, whereas an empty line between two breaks, as in explicitBreaks,
// is kept and takes up height. The box still reports the width it was given.
TEST(TextLayout, EmptyTextHasNoLines) {
  FakeMetrics metrics;
  const TextLayout layout = TextLayout::compute(StyledText::plain("", format10()), metrics, {120, true});
  EXPECT_TRUE(layout.lines().empty());
  EXPECT_EQ(layout.measuredWidth(), 0);
  EXPECT_EQ(layout.measuredHeight(), 0);
  EXPECT_EQ(layout.boxWidth(), 120);
}

struct LeadingCase {
  int leading;
  std::vector<int> tops;
  int height;
};

class Leading : public ::testing::TestWithParam<LeadingCase> {};

// Each top is the one before plus 10 and the leading, and the height ends with the last line. A
// leading of 4 gives tops 0, 14 and 28 and a height of 28 + 10 = 38. With -25 the step would be
// -15, so it is held at 0 and the three lines share one top.
TEST_P(Leading, SpacesLinesButNotAfterTheLast) {
  FakeMetrics metrics;
  const TextLayout layout =
      TextLayout::compute(StyledText::plain("a\nb\nc", format10(GetParam().leading)), metrics, {});
  std::vector<int> tops;
  for (const LaidOutLine& line : layout.lines()) tops.push_back(line.top);
  EXPECT_EQ(tops, GetParam().tops);
  EXPECT_EQ(layout.measuredHeight(), GetParam().height);
}

INSTANTIATE_TEST_SUITE_P(Cases, Leading,
                         ::testing::Values(LeadingCase{0, {0, 10, 20}, 30}, LeadingCase{4, {0, 14, 28}, 38},
                                           LeadingCase{-3, {0, 7, 14}, 24},
                                           // Lines never climb above the one before.
                                           LeadingCase{-25, {0, 0, 0}, 10}));

struct AlignCase {
  TextAlign align;
  int width;
  std::vector<int> xs;  // x of each line's first run
};

class Alignment : public ::testing::TestWithParam<AlignCase> {};

TEST_P(Alignment, OffsetsEachLineInTheBox) {
  FakeMetrics metrics;
  const AlignCase& c = GetParam();
  // Word wrap is on in every case, so a width of 0 has to mean no limit; otherwise "aaaa" would be
  // broken up.
  const TextLayout layout =
      TextLayout::compute(StyledText::plain("aaaa\nbb", format10(0, c.align)), metrics, {c.width, true});
  std::vector<int> xs;
  for (const LaidOutLine& line : layout.lines()) xs.push_back(line.runs.front().x);
  EXPECT_EQ(xs, c.xs);
}

// The lines are 40 and 20 wide. Centred in 100 they start at (100 - 40) / 2 = 30 and (100 - 20) /
// 2 = 40, and right-aligned at 60 and 80. With no width the box is 40, so only the shorter line
// moves.
INSTANTIATE_TEST_SUITE_P(Cases, Alignment,
                         ::testing::Values(AlignCase{TextAlign::Left, 100, {0, 0}},
                                           AlignCase{TextAlign::Center, 100, {30, 40}},
                                           AlignCase{TextAlign::Right, 100, {60, 80}},
                                           // Without a box width the longest line is the box.
                                           AlignCase{TextAlign::Right, 0, {0, 20}},
                                           AlignCase{TextAlign::Center, 0, {0, 10}}));

TEST(TextLayout, RunsOfDifferentFormatsShareALine) {
  FakeMetrics metrics;
  auto small = format10();
  auto big = makeTextFormat("Fake", 20, 0xFF0000);
  StyledText text;
  text.paragraphs.emplace_back();
  // "ab " takes 30 px, "CD" at size 20 takes 40 and "ef" takes 20, so the line is 90 wide; " gh"
  // would bring it to 120, past the box of 100.
  text.paragraphs[0].runs = {{"ab ", small}, {"CD", big}, {"ef gh", small}};
  const TextLayout layout = TextLayout::compute(text, metrics, {100, true});
  ASSERT_EQ(lineTexts(layout), (std::vector<std::string>{"ab CDef", "gh"}));
  const LaidOutLine& first = layout.lines()[0];
  ASSERT_EQ(first.runs.size(), 3u);
  EXPECT_EQ(first.runs[1].x, 30);
  EXPECT_EQ(first.runs[1].format.size, 20);
  EXPECT_EQ(first.runs[2].x, 70);
  // The tallest run sets the line's ascent and descent.
  EXPECT_EQ(first.ascent, 16);
  EXPECT_EQ(first.descent, 4);
  // The first line is 16 + 4 = 20 high, so the next starts at 20 although its own type is only 10.
  EXPECT_EQ(layout.lines()[1].top, 20);
  EXPECT_EQ(layout.measuredWidth(), 90);
}

TEST(TextLayout, AWordSpanningRunsWrapsAsOne) {
  FakeMetrics metrics;
  auto f = format10();
  auto bold = makeTextFormat("Fake", 10, 0);
  bold->bold = true;
  StyledText text;
  text.paragraphs.emplace_back();
  // "aaa bo" is exactly 60 wide and would fit by itself. A change of run is no place to break, so
  // the whole word moves down.
  text.paragraphs[0].runs = {{"aaa bo", f}, {"ld", bold}};
  const TextLayout layout = TextLayout::compute(text, metrics, {60, true});
  EXPECT_EQ(lineTexts(layout), (std::vector<std::string>{"aaa", "bold"}));
}

TEST(TextLayout, ParagraphsIndentBulletsAndSpaceBefore) {
  FakeMetrics metrics;
  auto f = format10();
  StyledText text;
  text.paragraphs.resize(2);
  text.paragraphs[0].runs = {{"head", f}};
  text.paragraphs[0].spaceBefore = 50;  // ignored: nothing above the first paragraph
  text.paragraphs[1].runs = {{"aa bb cc", f}};
  // The indent leaves 50 of the 80 px, just enough for "aa bb"; the bullet hangs in the indent and
  // takes none of that room.
  text.paragraphs[1].indent = 30;
  text.paragraphs[1].bullet = "*";
  text.paragraphs[1].spaceBefore = 5;
  const TextLayout layout = TextLayout::compute(text, metrics, {80, true});
  ASSERT_EQ(lineTexts(layout), (std::vector<std::string>{"head", "*aa bb", "cc"}));
  EXPECT_EQ(layout.lines()[0].top, 0);
  // 10 for the first line plus 5 of space before the paragraph.
  EXPECT_EQ(layout.lines()[1].top, 15);
  // The bullet hangs left of the indent by its width and a space.
  EXPECT_EQ(layout.lines()[1].runs[0].x, 10);
  // The text starts at the indent of 30, and the bullet at 30 - 10 - 10 = 10.
  EXPECT_EQ(layout.lines()[1].runs[1].x, 30);
  // Wrapped lines keep the indent.
  EXPECT_EQ(layout.lines()[2].runs[0].x, 30);
}

TEST(TextLayout, LaidOutRunsKeepTheFormatTheyWereLaidOutWith) {
  FakeMetrics metrics;
  auto f = format10();
  const TextLayout layout = TextLayout::compute(StyledText::plain("ab", f), metrics, {});
  // Each run holds its own copy of the format, so a later change to the shared one shows only
  // after a new compute().
  f->color = 0xABCDEF;
  EXPECT_EQ(layout.lines()[0].runs[0].format.color, 0x112233u);
}

}  // namespace
}  // namespace engine
