/*
 * Checks the embedded pages for structure and for key phrases, not for their full wording. The
 * HTML pages go through parseHtml with the tags that the page may use, then through outline,
 * elements or childrenNamed to reach single blocks; the two plain-text pages are cut at blank
 * lines by paragraphsOf. Checks that later steps depend on, such as a clean parse or a paragraph
 * count, are ASSERTs, because the code after them indexes into the result.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/embeds/Pages.h"
#include "content/ContentText.h"
#include "content/HtmlOutline.h"

using contenttest::HtmlDocument;
using contenttest::HtmlNode;
using contenttest::HtmlRules;
using contenttest::outline;
using contenttest::parseHtml;
using contenttest::textOf;

namespace {

// No inline tag is listed, so a span or strong in an advice page already fails the parse.
const HtmlRules adviceRules{.allowedTags = {"h1", "h3", "h4", "p", "li", "br"}};

// Element children, white-space text between them dropped.
std::vector<const HtmlNode*> elements(const HtmlNode& node) {
  std::vector<const HtmlNode*> out;
  for (const HtmlNode& child : node.children) {
    // Drops every text node, whatever it holds; loose text between blocks shows up as #text in
    // outline() instead. The pointers are good only while the parsed document lives.
    if (!child.isText) out.push_back(&child);
  }
  return out;
}

std::vector<std::string> paragraphsOf(std::string_view plain) {
  // Newlines at the end would otherwise leave an extra piece or a line break in the last one.
  // "a\n\nb\n" gives "a" and "b", while three newlines between paragraphs leave one at the start
  // of the second.
  std::string_view body = plain;
  while (body.ends_with('\n')) body.remove_suffix(1);
  return contenttest::split(body, "\n\n");
}

// Goes through the whole tree. Text nodes pass because the parser gives them no attributes.
void expectNoAttributes(const HtmlNode& node) {
  EXPECT_TRUE(node.attributes.empty()) << "<" << node.tag << "> has attributes";
  for (const HtmlNode& child : node.children) expectNoAttributes(child);
}

}  // namespace

TEST(AdvicePages, EachHasTheStructureOfItsSituation) {
  struct Case {
    const char* situation;
    const char* structure;
    std::vector<const char*> subHeadings;  // words each h3 must contain, in order
  };
  // Each structure is compared with outline() character by character, so one list item more or
  // less changes a count and fails. The parser doesn't close a p when an h4 starts, which is why
  // the last p of the office page holds its headings in brackets. Driving has no h3, hence its
  // empty list.
  const Case cases[] = {
      {"home", "h1 p h3 p li*3 p li*6", {"Sleep"}},
      {"office",
       "h1 p li*4 p h3 h4 li*6 h4 li*2 h4 li*3 h4 li*3 h3 h4 li*3 h4 li*3 h4 li*10 h3 p(h4 #text h4 #text h4 "
       "#text)",
       {"chair", "desk", "Other"}},
      {"driving", "h1 p*5 h4 li*6", {}},
      {"cycling", "h1 p h3 li*9 p li*9", {"causes"}},
      {"pregnant", "h1 p h3 li*11 p", {"lower back pain"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.situation);
    const std::string_view page = vlback::Pages::advice(c.situation);
    // An empty page would parse without error, so it is caught here with a clearer message. A
    // failed ASSERT leaves the whole test, and the situations after it are not tried.
    ASSERT_FALSE(page.empty());
    ASSERT_TRUE(contenttest::isWellFormedUtf8(page));
    const HtmlDocument doc = parseHtml(page, adviceRules);
    ASSERT_TRUE(doc.ok()) << doc.error;
    EXPECT_EQ(outline(doc.root), c.structure);
    expectNoAttributes(doc.root);
    const auto h3s = contenttest::childrenNamed(doc.root, "h3");
    // Must be fatal: the loop below uses one index for both lists.
    ASSERT_EQ(h3s.size(), c.subHeadings.size());
    for (std::size_t i = 0; i < h3s.size(); ++i)
      EXPECT_NE(textOf(*h3s[i]).find(c.subHeadings[i]), std::string::npos) << textOf(*h3s[i]);
    for (const HtmlNode* e : elements(doc.root)) {
      EXPECT_FALSE(textOf(*e).empty()) << "empty <" << e->tag << ">";
      // Newlines may separate the blocks but not occur inside one.
      EXPECT_EQ(textOf(*e).find('\n'), std::string::npos) << "line break inside <" << e->tag << ">";
    }
  }
}

TEST(AdvicePages, ThePregnancyPageClosesByNamingItsSource) {
  const HtmlDocument doc = parseHtml(vlback::Pages::advice("pregnant"), adviceRules);
  ASSERT_TRUE(doc.ok()) << doc.error;
  // elements leaves out a newline after the last tag, so back() is the closing block itself.
  const auto blocks = elements(doc.root);
  ASSERT_FALSE(blocks.empty());
  EXPECT_EQ(blocks.back()->tag, "p");
  EXPECT_NE(textOf(*blocks.back()).find("Quillmere Health"), std::string::npos);
}

TEST(AdvicePages, AnUnknownSituationHasNoPage) {
  // Names must match exactly: another case, a file ending or a path gives an empty page, just as
  // an unlisted word does.
  for (const char* name : {"", "Home", "gym", "home.html", "advice/home"})
    EXPECT_TRUE(vlback::Pages::advice(name).empty()) << name;
}

TEST(TermsOfUse, HeadingThenTwentyEightParagraphsEachAfterALineBreak) {
  const HtmlRules rules{.allowedTags = {"h1", "br", "p", "span", "strong"}};
  const HtmlDocument doc = parseHtml(vlback::Pages::terms(), rules);
  ASSERT_TRUE(doc.ok()) << doc.error;
  const auto blocks = elements(doc.root);
  // One heading, then 28 pairs of br and p, makes 57 blocks. The odd total keeps blocks[i + 1] in
  // range below: the last i is 55.
  ASSERT_EQ(blocks.size(), 1u + 2u * 28u);
  EXPECT_EQ(blocks[0]->tag, "h1");
  EXPECT_EQ(textOf(*blocks[0]), "Terms of Use");
  std::vector<const HtmlNode*> paragraphs;
  for (std::size_t i = 1; i < blocks.size(); i += 2) {
    EXPECT_EQ(blocks[i]->tag, "br") << "block " << i;
    EXPECT_EQ(blocks[i + 1]->tag, "p") << "block " << i + 1;
    paragraphs.push_back(blocks[i + 1]);
  }
  // Emphasis: span.emphasized twice in the first paragraph, once in the third, and
  // opening the sixth; one strong in the fifth; nothing else inside a paragraph.
  const std::vector<std::string> inline_{"#text span #text span #text", "",          "#text span #text", "",
                                         "#text strong #text",          "span #text"};
  for (std::size_t i = 0; i < paragraphs.size(); ++i) {
    SCOPED_TRACE("paragraph " + std::to_string(i + 1));
    // An empty entry, or an index past the table, stands for a paragraph of plain text. The table
    // counts from 0, so its last entry, 5, is the sixth paragraph.
    const std::string expected = i < inline_.size() && !inline_[i].empty() ? inline_[i] : "#text";
    EXPECT_EQ(outline(*paragraphs[i]), expected);
    for (const HtmlNode* span : contenttest::childrenNamed(*paragraphs[i], "span")) {
      // Compares the whole map, so an additional attribute fails as well as a different class.
      EXPECT_EQ(span->attributes, (std::map<std::string, std::string>{{"class", "emphasized"}}));
      EXPECT_FALSE(textOf(*span).empty());
    }
    for (const HtmlNode* strong : contenttest::childrenNamed(*paragraphs[i], "strong"))
      EXPECT_TRUE(strong->attributes.empty());
  }
  const std::string statement = textOf(*contenttest::childrenNamed(*paragraphs[5], "span").front());
  EXPECT_NE(statement.find("does not give medical advice"), std::string::npos) << statement;
  const std::string last = textOf(*paragraphs.back());
  EXPECT_EQ(last.find('\n'), std::string::npos);
  // Counts code points rather than bytes, so a curly quote or a dash counts as one character and
  // not three.
  EXPECT_LT(contenttest::codePoints(last), 100u) << "the sponsor line is one short line";
  EXPECT_NE(last.find("sponsored by"), std::string::npos);
}

// The paragraphs keep their order and subjects; a phrase from each anchors it.
TEST(TermsOfUse, ParagraphsKeepTheirSubjectsInOrder) {
  const HtmlDocument doc =
      parseHtml(vlback::Pages::terms(), {.allowedTags = {"h1", "br", "p", "span", "strong"}});
  ASSERT_TRUE(doc.ok()) << doc.error;
  // Takes the p elements alone; the line breaks between them are checked in the test above.
  const auto paragraphs = contenttest::childrenNamed(doc.root, "p");
  // Fatal because the anchors index up to paragraph 28.
  ASSERT_EQ(paragraphs.size(), 28u);
  const std::pair<int, const char*> anchors[] = {
      {1, "Terms of Use"},
      {2, "By downloading, installing or using"},
      {3, "company number"},
      {3, "registered office"},
      {4, "by posting the revised terms on our website"},
      {5, "England and Wales"},
      {6, "doctor"},
      {6, "indemnify"},
      {7, "non-transferable"},
      {8, "your right to use the Application ends"},
      {9, "accurate"},
      {10, "unauthorised access"},
      {11, "personal data"},
      {12, "reasonable skill and care"},
      {13, "available"},
      {14, "virus"},
      {15, "Platform Operator"},
      {16, "contract between you and Velmora only"},
      {17, "maintaining and supporting"},
      {18, "no warranty duties"},
      {19, "any claim"},
      {20, "intellectual property rights"},
      {21, "agreement for your device"},
      {22, "third-party beneficiaries"},
      {23, "trade marks"},
      {24, "liability"},
      {25, "implied"},
      {26, "Contracts (Rights of Third Parties) Act 1999"},
      {27, "English law"},
      {27, "English courts"},
      {28, "first version"},
  };
  // Every paragraph has at least one phrase, so an inserted, removed or swapped paragraph puts
  // phrases under the wrong number. The numbers count from 1, hence the - 1 for the index.
  for (const auto& [number, phrase] : anchors) {
    // textOf joins the text across span and strong, so a phrase is found even where emphasis
    // starts or ends inside it.
    const std::string text = textOf(*paragraphs[static_cast<std::size_t>(number - 1)]);
    EXPECT_NE(text.find(phrase), std::string::npos)
        << "paragraph " << number << " lacks \"" << phrase << "\"";
  }
}

TEST(AboutPages, TheMakerHasFourParagraphsWithTwoNumbersAndItsAddress) {
  const std::string_view page = vlback::Pages::aboutVelmora();
  ASSERT_TRUE(contenttest::isWellFormedUtf8(page));
  // This page isn't parsed, so any angle bracket in it counts as markup that doesn't belong.
  EXPECT_EQ(page.find_first_of("<>"), std::string_view::npos) << "plain text";
  const auto paragraphs = paragraphsOf(page);
  ASSERT_EQ(paragraphs.size(), 4u);
  EXPECT_NE(paragraphs[0].find("health plan"), std::string::npos);
  // Asks only that a number is present; whether it lies in a permitted range is tested with the
  // fictional details.
  EXPECT_FALSE(contenttest::phoneNumbersIn(paragraphs[0]).empty());
  EXPECT_FALSE(contenttest::phoneNumbersIn(paragraphs[1]).empty());
  EXPECT_NE(paragraphs[2].find("owned by its members"), std::string::npos);
  EXPECT_NE(paragraphs[3].find("www."), std::string::npos);
  EXPECT_NE(paragraphs[3].find("recorded"), std::string::npos);
  // Splitting removed the blank lines, so a newline left here is a line break within a paragraph.
  for (const std::string& p : paragraphs) EXPECT_EQ(p.find('\n'), std::string::npos) << p;
}

TEST(AboutPages, ThePartnerHasAVioletHeadingAndThreeParagraphs) {
  // Only these two tags are allowed, so emphasis or a line break would fail the parse.
  const HtmlDocument doc = parseHtml(vlback::Pages::aboutQuillmere(), {.allowedTags = {"font", "p"}});
  ASSERT_TRUE(doc.ok()) << doc.error;
  // p*3 appears only when the three paragraphs hold text alone. Being fatal, this check also makes
  // front() and the indexes 0 to 2 below valid.
  ASSERT_EQ(outline(doc.root), "font p*3");
  const HtmlNode& heading = *contenttest::childrenNamed(doc.root, "font").front();
  // A map comparison ignores the order in which the tag lists its attributes but allows no others.
  EXPECT_EQ(heading.attributes, (std::map<std::string, std::string>{{"color", "#472f91"}, {"size", "40"}}));
  EXPECT_EQ(textOf(heading), "Quillmere Health");
  const auto paragraphs = contenttest::childrenNamed(doc.root, "p");
  EXPECT_NE(textOf(*paragraphs[0]).find("physiotherapy"), std::string::npos);
  EXPECT_NE(textOf(*paragraphs[1]).find("not-for-profit"), std::string::npos);
  EXPECT_FALSE(contenttest::phoneNumbersIn(textOf(*paragraphs[2])).empty());
}

TEST(AboutPages, TheCharityHasThreeParagraphsWithItsHelplineAndNumber) {
  const std::string_view page = vlback::Pages::aboutKestwell();
  EXPECT_EQ(page.find_first_of("<>"), std::string_view::npos) << "plain text";
  const auto paragraphs = paragraphsOf(page);
  ASSERT_EQ(paragraphs.size(), 3u);
  EXPECT_NE(paragraphs[0].find("research"), std::string::npos);
  // Any digit will do here, so the year can change without a change to the test.
  EXPECT_NE(paragraphs[0].find_first_of("0123456789"), std::string::npos) << "its founding year";
  EXPECT_NE(paragraphs[1].find("helpline"), std::string::npos);
  // phoneNumbersIn needs a leading 0 and ten digits, so a year or another short number can't stand
  // in for the helpline.
  EXPECT_FALSE(contenttest::phoneNumbersIn(paragraphs[1]).empty());
  EXPECT_NE(paragraphs[2].find("registered charity"), std::string::npos);
  EXPECT_NE(paragraphs[2].find_first_of("0123456789"), std::string::npos);
}
