/*
 * Parses snippets of markup with RichText and checks the paragraphs, runs and formats that come
 * out. Text goes through parse, which adds the page style sheet and a fixed base format; allText
 * flattens the result to compare its text, and runWith picks a run by its exact text so that its
 * format can be checked. One test lays the result out with FakeMetrics, and the last two turn to
 * StyleSheet itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/FakeMetrics.h"
#include "engine/text/PageStyles.h"
#include "engine/text/RichText.h"
#include "engine/text/TextLayout.h"

namespace engine {
namespace {

using testing::pageStyles;

TextFormat baseFormat() {
  TextFormat f;
  f.family = "Roman";
  f.size = 26;
  f.color = 0x58585A;
  return f;
}

// Paragraphs are joined by a bar, while a line break inside a paragraph stays a newline. An empty
// paragraph shows as two bars in a row, as in Terms||Intro.
std::string allText(const StyledText& t) {
  std::string out;
  for (std::size_t p = 0; p < t.paragraphs.size(); ++p) {
    if (p > 0) out += "|";
    for (const TextRun& r : t.paragraphs[p].runs) out += r.text;
  }
  return out;
}

// Matches a whole run, spaces included, and returns the first. The reference points into t, so t
// must outlive it: pass a named StyledText, not a temporary.
const TextRun& runWith(const StyledText& t, const std::string& text) {
  for (const TextParagraph& p : t.paragraphs) {
    for (const TextRun& r : p.runs) {
      if (r.text == text) return r;
    }
  }
  static const TextRun none{"<no such run>", std::make_shared<const TextFormat>()};
  ADD_FAILURE() << "no run \"" << text << "\" in " << allText(t);
  return none;
}

StyledText parse(const std::string& html) {
  return RichText::parse(html, pageStyles(), baseFormat());
}

TEST(RichText, NestedInlineTagsCombine) {
  const StyledText t = parse("<p>a <b>b <i>c <u>d</u></i></b> e</p>");
  ASSERT_EQ(t.paragraphs.size(), 1u);
  ASSERT_EQ(allText(t), "a b c d e");
  const TextFormat& b = *runWith(t, "b ").format;
  const TextFormat& c = *runWith(t, "c ").format;
  const TextFormat& d = *runWith(t, "d").format;
  const TextFormat& e = *runWith(t, " e").format;
  EXPECT_TRUE(b.bold && !b.italic && !b.underline);
  EXPECT_TRUE(c.bold && c.italic && !c.underline);
  EXPECT_TRUE(d.bold && d.italic && d.underline);
  EXPECT_TRUE(!e.bold && !e.italic && !e.underline);
  EXPECT_EQ(e.size, 26);
  EXPECT_EQ(e.leading, 2);  // the "p" entry
  EXPECT_EQ(e.family, "Roman");
}

TEST(RichText, StrongAndEmAreBoldAndItalic) {
  const StyledText t = parse("<strong>s</strong><em>e</em>");
  EXPECT_TRUE(runWith(t, "s").format->bold);
  EXPECT_TRUE(runWith(t, "e").format->italic);
}

struct EntityCase {
  const char* html;
  const char* text;
};

class Entities : public ::testing::TestWithParam<EntityCase> {};

TEST_P(Entities, DecodeOrStayAsWritten) {
  EXPECT_EQ(allText(parse(GetParam().html)), GetParam().text);
}

// Some numbers become U+FFFD: 0, then 0x110000 and 9999999, which lie past the last code point
// 0x10FFFF, and 55296, the surrogate 0xD800. The eleven digits of 99999999999 stay as written
// instead, like unknown names and an entity without its semicolon. A decoded less-than sign is
// text and opens no tag.
INSTANTIATE_TEST_SUITE_P(
    Cases, Entities,
    ::testing::Values(EntityCase{"Fish &amp; chips", "Fish & chips"},
                      EntityCase{"&lt;b&gt;not bold&lt;/b&gt;", "<b>not bold</b>"},
                      EntityCase{"&quot;q&quot; &apos;a&apos;", "\"q\" 'a'"},
                      EntityCase{"10&nbsp;km", "10\u00A0km"},
                      EntityCase{"&lsquo;x&rsquo; &ldquo;y&rdquo;", "\u2018x\u2019 \u201Cy\u201D"},
                      EntityCase{"a&ndash;b&mdash;c&hellip;", "a\u2013b\u2014c\u2026"},
                      EntityCase{"&pound;5 &copy;", "\u00A35 \u00A9"}, EntityCase{"&#65;&#x42;&#X43;", "ABC"},
                      EntityCase{"&#8217;&#x2019;", "\u2019\u2019"},
                      EntityCase{"&#0;&#x110000;&#55296;&#9999999;", "\uFFFD\uFFFD\uFFFD\uFFFD"},
                      EntityCase{"&bogus; &amp &#xZZ; &#; & alone", "&bogus; &amp &#xZZ; &#; & alone"},
                      EntityCase{"&verylongunknownname; &#99999999999;",
                                 "&verylongunknownname; &#99999999999;"},
                      EntityCase{"<font color=\"&#35;ff0000\">red</font>", "red"}));

TEST(RichText, AnEntityInAnAttributeIsDecoded) {
  const StyledText t = parse("<font color=\"&#35;ff0000\">red</font>");
  EXPECT_EQ(runWith(t, "red").format->color, 0xFF0000u);
}

TEST(RichText, UnknownTagsAreDroppedAndTheirTextKept) {
  const StyledText t = parse("<p>Hello <blink>world</blink> <script>alert(1)</script><img src=x>!</p>");
  EXPECT_EQ(allText(t), "Hello world alert(1)!");
  // runWith finds the whole text only if it is a single run, so this also shows that a dropped tag
  // does not split the run around it.
  for (const TextRun& r : t.paragraphs[0].runs) EXPECT_EQ(*r.format, *runWith(t, allText(t)).format);
}

struct MalformedCase {
  const char* html;
  const char* text;
};

class Malformed : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(Malformed, RendersAsText) {
  EXPECT_EQ(allText(parse(GetParam().html)), GetParam().text);
}

// A less-than sign that starts no complete tag stays as text, so a doubled one gives a literal
// sign and then the tag. A greater-than sign inside an open quote does not end the tag, which
// leaves the unterminated attribute as text. Bytes that are not UTF-8 are replaced one by one: two
// bad bytes, two U+FFFD.
INSTANTIATE_TEST_SUITE_P(
    Cases, Malformed,
    ::testing::Values(MalformedCase{"a < b and c > d", "a < b and c > d"},
                      MalformedCase{"<b>unclosed", "unclosed"}, MalformedCase{"x <p", "x <p"},
                      MalformedCase{"x <", "x <"}, MalformedCase{"</b>stray close", "stray close"},
                      MalformedCase{"<b><i>mis</b>nested</i>", "misnested"}, MalformedCase{"<<b>>", "<>"},
                      MalformedCase{"<p attr=\"unterminated>text", "<p attr=\"unterminated>text"},
                      MalformedCase{"<b <i>x</i>", "<b x"}, MalformedCase{"<!-- note --> after", "after"},
                      MalformedCase{"<!-- unterminated", "<!-- unterminated"},
                      MalformedCase{"<!DOCTYPE html>doc", "doc"}, MalformedCase{"<1>two", "<1>two"},
                      MalformedCase{"\xff\xfe bad", "\uFFFD\uFFFD bad"}, MalformedCase{"", ""},
                      MalformedCase{"<p></p><ul></ul>", ""}));

TEST(RichText, MalformedMarkupKeepsStyleWhereItIsClear) {
  const StyledText t = parse("plain <b>bold <i>both");
  EXPECT_FALSE(runWith(t, "plain ").format->bold);
  EXPECT_TRUE(runWith(t, "bold ").format->bold);
  EXPECT_TRUE(runWith(t, "both").format->italic);
  EXPECT_TRUE(runWith(t, "both").format->bold);
}

TEST(RichText, DeepNestingIsBoundedAndKeepsText) {
  std::string html;
  for (int i = 0; i < 5000; ++i) html += "<b><i>";
  html += "deep";
  // 10000 tags are open when the text comes. Its format is left unchecked, as tags past the bound
  // may go unheeded; the text must survive.
  const StyledText t = parse(html);
  EXPECT_EQ(allText(t), "deep");
}

TEST(RichText, StyleSheetAppliesTagThenClassOverTheBase) {
  const StyledText t = parse(
      "<h1>Terms</h1><br><p>Intro <span class=\"emphasized\">key</span> rest</p><h3>Sub</h3><h4>Minor</h4>");
  ASSERT_EQ(allText(t), "Terms||Intro key rest|Sub|Minor");
  const TextFormat& h1 = *runWith(t, "Terms").format;
  EXPECT_EQ(h1.size, 40);
  EXPECT_EQ(h1.color, 0x472f91u);
  EXPECT_EQ(h1.family, "Roman");  // no entry sets a family: the base's stays
  EXPECT_EQ(runWith(t, "Sub").format->size, 29);
  EXPECT_EQ(runWith(t, "Minor").format->size, 27);
  const TextFormat& intro = *runWith(t, "Intro ").format;
  EXPECT_EQ(intro.color, 0x58585Au);
  EXPECT_EQ(intro.leading, 2);
  // The class entry sets a colour alone, so the size 26 and leading 2 still come from around the
  // span. Its colour is 0, which has to count as set and not as missing.
  const TextFormat& key = *runWith(t, "key").format;
  EXPECT_EQ(key.color, 0x000000u);
  EXPECT_EQ(key.size, 26);
  EXPECT_EQ(key.leading, 2);
  // The break between blocks is an empty line in the "br" style.
  ASSERT_EQ(t.paragraphs[1].runs.size(), 1u);
  EXPECT_EQ(t.paragraphs[1].runs[0].format->leading, -10);
}

TEST(RichText, ClassesApplyOnAnyElementAndSeveralAtOnce) {
  StyleSheet s = pageStyles();
  s.setStyle(".big", {.size = 50});
  // Both classes apply over the tag: colour 0 from one, and size 50 from the other in place of the
  // paragraph's 26. A class with no entry changes nothing.
  const StyledText t =
      RichText::parse("<p class=\"emphasized big\">x</p><span class=nosuch>y</span>", s, baseFormat());
  EXPECT_EQ(runWith(t, "x").format->color, 0u);
  EXPECT_EQ(runWith(t, "x").format->size, 50);
  EXPECT_EQ(*runWith(t, "y").format, baseFormat());
}

TEST(RichText, FontTagSetsColourSizeAndFace) {
  const StyledText t = parse(
      "<font color=\"#DF771C\" size=\"30\" face=\"Light\">a</font><font size=\"+4\">b</font><font "
      "size=\"-6\">c</font>"
      "<font color=\"nonsense\" size=\"big\">d</font><font color=\"#abc\">e</font>");
  const TextFormat& a = *runWith(t, "a").format;
  EXPECT_EQ(a.color, 0xDF771Cu);
  EXPECT_EQ(a.size, 30);
  EXPECT_EQ(a.family, "Light");
  // A signed size is relative to the 26 around it: 26 + 4 = 30 and 26 - 6 = 20. An unsigned one,
  // as in a, replaces it.
  EXPECT_EQ(runWith(t, "b").format->size, 30);
  EXPECT_EQ(runWith(t, "c").format->size, 20);
  EXPECT_EQ(*runWith(t, "d").format, baseFormat());
  EXPECT_EQ(runWith(t, "e").format->color, 0xAABBCCu);
}

// Sizes come from outside text: the extremes of a 32-bit number stay within the sizes
// fonts are opened at, and nothing wraps around.
TEST(RichText, FontSizesAtTheLimitsOfANumberAreHeldWithinBounds) {
  // In 32 bits 26 + 2147483647 would overflow; the result is held at 1000, and that of the lowest
  // number at 1. A number that does not itself fit in 32 bits is ignored, not held at the bound.
  // In d the inner size is added to an outer one already at 1000.
  const StyledText t = parse(
      "<font size='+2147483647'>a</font><font size='-2147483648'>b</font><font size='99999999999'>c</font>"
      "<font size='2147483647'><font size='+2147483647'>d</font></font>");
  EXPECT_EQ(runWith(t, "a").format->size, 1000);
  EXPECT_EQ(runWith(t, "b").format->size, 1);
  EXPECT_EQ(*runWith(t, "c").format, baseFormat()) << "a number out of range is no size";
  EXPECT_EQ(runWith(t, "d").format->size, 1000);
}

TEST(RichText, RunsOfOneLookShareOneFormatHoweverManyLooksThePageHas) {
  std::string html;
  for (int i = 0; i < 5000; ++i) html += "<font face='F" + std::to_string(i) + "'>x</font> ";
  html += "<font face='F7'>again</font>";
  const StyledText t = parse(html);
  ASSERT_EQ(t.paragraphs.size(), 1u);
  const auto& runs = t.paragraphs[0].runs;
  // Each pass of the loop adds two runs, the x and the plain space after it, so F7 is run 2 × 7 =
  // 14.
  EXPECT_EQ(runs[14].format->family, "F7");
  EXPECT_EQ(runs.back().format->family, "F7");
  // Compares addresses, not contents: the two runs share one format, though thousands of others
  // were made between them.
  EXPECT_EQ(runs.back().format.get(), runs[14].format.get());
}

TEST(RichText, ParagraphsCanBeAligned) {
  const StyledText t =
      parse("<p align=\"center\">c</p><p align=\"right\">r</p><span align=\"right\">s</span>");
  EXPECT_EQ(runWith(t, "c").format->align, TextAlign::Center);
  EXPECT_EQ(runWith(t, "r").format->align, TextAlign::Right);
  EXPECT_EQ(runWith(t, "s").format->align, TextAlign::Left) << "alignment belongs to blocks";
}

TEST(RichText, ListItemsAreBulletedIndentedParagraphs) {
  // The second item has no closing tag: the next one opening ends it, and the end of the list ends
  // the third.
  const StyledText t = parse("<p>Tips:</p><ul><li>one</li><li>two<li>three</ul><p>after</p>");
  ASSERT_EQ(allText(t), "Tips:|one|two|three|after");
  // Paragraphs 1 to 3 are the items. The bullet is kept in a field of its own and so does not show
  // in allText.
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(t.paragraphs[i].bullet, "\u2022");
    EXPECT_GT(t.paragraphs[i].indent, 0);
    EXPECT_EQ(t.paragraphs[i].runs.back().format->leading, 4);
  }
  EXPECT_TRUE(t.paragraphs[4].bullet.empty());
  EXPECT_EQ(t.paragraphs[4].indent, 0);
  // Items sit closer together than paragraphs.
  EXPECT_LT(t.paragraphs[2].spaceBefore, t.paragraphs[1].spaceBefore);
  EXPECT_GT(t.paragraphs[4].spaceBefore, t.paragraphs[2].spaceBefore);
}

TEST(RichText, AnItemOutsideAListIsIndentedAsInOne) {
  const StyledText bare = parse("<p>x</p><li>item</li>");
  const StyledText listed = parse("<p>x</p><ul><li>item</li></ul>");
  ASSERT_EQ(bare.paragraphs.size(), 2u);
  EXPECT_EQ(bare.paragraphs[1].bullet, "\u2022");
  EXPECT_EQ(bare.paragraphs[1].indent, listed.paragraphs[1].indent);
}

TEST(RichText, NestedListsIndentFurther) {
  const StyledText t = parse("<ul><li>outer<ul><li>inner</li></ul></li><li>back</li></ul>");
  ASSERT_EQ(allText(t), "outer|inner|back");
  EXPECT_GT(t.paragraphs[1].indent, t.paragraphs[0].indent);
  EXPECT_EQ(t.paragraphs[2].indent, t.paragraphs[0].indent);
}

TEST(RichText, BreaksAndNewlines) {
  const StyledText t = parse("<p>one<br>two<br/>three\nfour</p>");
  ASSERT_EQ(t.paragraphs.size(), 1u);
  EXPECT_EQ(allText(t), "one\ntwo\nthree\nfour");
  // Source layout: newlines and indentation between tags and at a block's edges vanish,
  // runs of spaces collapse.
  EXPECT_EQ(allText(parse("<ul>\n  <li>\n    a   b\n  </li>\n</ul>\n")), "a b");
  EXPECT_EQ(allText(parse("<p>end<br></p>")), "end");
  // The source newline right after a break is dropped, so there is one line end and not two.
  EXPECT_EQ(allText(parse("one<br>\ntwo")), "one\ntwo");
  // Blank lines written into the text stay (exercise copy ends so).
  EXPECT_EQ(allText(parse("Copy\n\nDo this exercise")), "Copy\n\nDo this exercise");
}

TEST(RichText, ParagraphsGetSpaceUnlessTheAuthorSpacedThemWithABreak) {
  const StyledText spaced = parse("<p>a</p><p>b</p>");
  ASSERT_EQ(spaced.paragraphs.size(), 2u);
  EXPECT_EQ(spaced.paragraphs[1].spaceBefore, 13);
  // Between blocks a break is a paragraph of its own, which makes three. Neither it nor the next
  // one gets the gap of 13, half the 26 px text size, since the empty line is the space.
  const StyledText broken = parse("<p>a</p><br><p>b</p>");
  ASSERT_EQ(broken.paragraphs.size(), 3u);
  EXPECT_EQ(broken.paragraphs[1].spaceBefore, 0);
  EXPECT_EQ(broken.paragraphs[2].spaceBefore, 0);
}

TEST(RichText, ALaidOutPageStacksBlocksInOrder) {
  testing::FakeMetrics metrics;
  const StyledText t = parse("<h1>Head</h1><p>word word word</p><ul><li>item item</li></ul>");
  // At 26 px a character, two words with their space take 9 × 26 = 234, over 200, so each word
  // stands alone. Head takes 4 × 40 = 160 and fits. That gives 1 + 3 + 2 = 6 lines.
  const TextLayout layout = TextLayout::compute(t, metrics, {200, true});
  // "Head"; each 26 px word on a line of its own; the item wraps under its indent.
  ASSERT_EQ(layout.lines().size(), 6u);
  int previousBottom = 0;
  for (const LaidOutLine& line : layout.lines()) {
    EXPECT_GE(line.top, previousBottom);
    previousBottom = line.top + line.ascent + line.descent;
  }
  EXPECT_EQ(layout.lines()[0].ascent, 32);  // 40 px heading
  EXPECT_EQ(layout.lines()[4].runs[0].text, "\u2022");
  EXPECT_EQ(layout.lines()[5].runs[0].x, layout.lines()[4].runs[1].x);
}

TEST(StyleSheet, ParsesColoursAsTheSheetTakesThem) {
  EXPECT_EQ(StyleSheet::parseColor("#472f91"), 0x472F91u);
  EXPECT_EQ(StyleSheet::parseColor(" #FFF "), 0xFFFFFFu);
  EXPECT_EQ(StyleSheet::parseColor("0x58585A"), 0x58585Au);
  // Black is 0, a proper result, so failure has to be an empty optional; five digits, a colour
  // name and an empty string give that.
  EXPECT_EQ(StyleSheet::parseColor("000000"), 0u);
  EXPECT_FALSE(StyleSheet::parseColor("#12345").has_value());
  EXPECT_FALSE(StyleSheet::parseColor("red").has_value());
  EXPECT_FALSE(StyleSheet::parseColor("").has_value());
}

TEST(StyleSheet, TagSelectorsIgnoreCaseClassesDoNot) {
  StyleSheet s;
  s.setStyle("H1", {.size = 40});
  s.setStyle(".Key", {.size = 10});
  ASSERT_NE(s.find("h1"), nullptr);
  EXPECT_EQ(s.find("h1")->size, 40);
  EXPECT_NE(s.find(".Key"), nullptr);
  EXPECT_EQ(s.find(".key"), nullptr);
  const StyledText t = RichText::parse("<H1>x</H1>", s, baseFormat());
  EXPECT_EQ(runWith(t, "x").format->size, 40);
}

}  // namespace
}  // namespace engine
