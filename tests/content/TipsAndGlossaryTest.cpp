/*
 * Holds the embedded tips and glossary entries to exact totals and length ranges, so an edit to
 * the content can require new numbers here. Tests that look at single items do so under a
 * SCOPED_TRACE naming the item, and tally traits that only some items have, to be compared after
 * the loop. Lengths are in code points, which mean something only for well-formed UTF-8, so that
 * is asserted before they are counted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "app/embeds/GlossaryTerms.h"
#include "app/embeds/Tips.h"
#include "content/ContentText.h"
#include "content/HtmlOutline.h"

using contenttest::codePoints;
using contenttest::countOf;

namespace {

// Sentence ends: '.', '!' or '?' followed by a blank or the end of the text.
int sentences(std::string_view text) {
  int n = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // A mark inside a number does not count: "Take 2.5 breaks. Rest!" has two sentences. The end
    // of the text is tested first, so text[i + 1] is not read beyond it.
    if ((c == '.' || c == '!' || c == '?') && (i + 1 == text.size() || text[i + 1] == ' ')) ++n;
  }
  return n;
}

// An opening curly mark; a closing single one alone may be an apostrophe.
bool hasCurlyQuote(std::string_view s) {
  // Each mark takes several bytes in UTF-8, so it is searched for as a string and not as a single
  // char.
  return s.find("‘") != std::string_view::npos || s.find("“") != std::string_view::npos;
}

}  // namespace

TEST(TipsOfTheDay, ThirtyEightPlainTextsOfOneToThreeSentences) {
  const std::vector<std::string>& tips = vlback::Tips::texts();
  ASSERT_EQ(tips.size(), 38u);
  int namingTheCharity = 0;
  for (std::size_t i = 0; i < tips.size(); ++i) {
    const std::string& tip = tips[i];
    SCOPED_TRACE("tip " + std::to_string(i) + ": " + tip);
    ASSERT_TRUE(contenttest::isWellFormedUtf8(tip));
    EXPECT_GE(codePoints(tip), 63u);
    EXPECT_LE(codePoints(tip), 203u);
    EXPECT_GE(sentences(tip), 1);
    EXPECT_LE(sentences(tip), 3);
    EXPECT_TRUE(tip.ends_with('.') || tip.ends_with('!') || tip.ends_with('?'));
    // The straight apostrophe is allowed in tips, unlike in the glossary descriptions below.
    EXPECT_EQ(tip.find_first_of("<>\n\t\""), std::string::npos) << "markup, a line break or a straight quote";
    EXPECT_EQ(tip.find("  "), std::string::npos);
    EXPECT_NE(tip.front(), ' ');
    // Adds 1 for each tip that has the name, however often it occurs in it.
    namingTheCharity += tip.find("Kestwell") != std::string::npos;
  }
  EXPECT_GE(namingTheCharity, 2);
  EXPECT_LE(namingTheCharity, 5);
  // A set keeps one copy of equal texts, so any repeat makes it smaller than the list.
  EXPECT_EQ(std::set<std::string>(tips.begin(), tips.end()).size(), tips.size()) << "a tip appears twice";
}

TEST(GlossaryEntries, FifteenLetterGroupsWithTheirCountsInUnsortedOrder) {
  const auto& entries = vlback::GlossaryTerms::entries();
  ASSERT_EQ(entries.size(), 54u);
  // The counts add up to the 54 entries. Comparing whole maps also fails on a letter that is not
  // listed here.
  const std::map<char, int> expected{{'A', 4}, {'B', 1}, {'C', 7}, {'F', 3}, {'H', 2},
                                     {'I', 4}, {'L', 2}, {'M', 4}, {'N', 4}, {'O', 2},
                                     {'P', 6}, {'R', 1}, {'S', 6}, {'T', 5}, {'V', 3}};
  std::map<char, std::vector<std::string>> groups;
  // The key is the first byte exactly as stored, so a name starting in lower case would form a
  // group of its own. The names are lowered so that case does not affect the order test, and they
  // keep the order of the entries.
  for (const auto& e : entries) groups[e.name.front()].push_back(contenttest::lowered(e.name));
  std::map<char, int> counts;
  for (const auto& [letter, names] : groups) counts[letter] = static_cast<int>(names.size());
  EXPECT_EQ(counts, expected);
  for (const auto& [letter, names] : groups) {
    // A group of one, such as B or R, is always sorted and would fail the check.
    if (names.size() > 1) {
      EXPECT_FALSE(std::is_sorted(names.begin(), names.end())) << "group " << letter;
    }
  }
}

// Names are keys (of the dictionary and of page views), shown as HTML in the list.
TEST(GlossaryEntries, NamesJoinWordsWithNbspAndSomeEndWithASpace) {
  int withNbsp = 0;
  int withTrailingSpace = 0;
  std::set<std::string> names;
  for (const auto& e : vlback::GlossaryTerms::entries()) {
    SCOPED_TRACE(e.name);
    EXPECT_TRUE(names.insert(e.name).second) << "name repeated";
    const bool trailing = e.name.ends_with(' ');
    withTrailingSpace += trailing;
    // Takes off one trailing blank at most; a second one stays in core and fails the next check.
    const std::string_view core = std::string_view(e.name).substr(0, e.name.size() - (trailing ? 1 : 0));
    EXPECT_EQ(core.find(' '), std::string_view::npos) << "words must be joined with &nbsp;";
    // A final ";" would mean that the name ends in an entity such as &nbsp; instead of a word.
    EXPECT_FALSE(core.empty() || core.ends_with(";")) << "the name must end with its word";
    if (countOf(core, "&nbsp;") > 0) ++withNbsp;
    EXPECT_EQ(countOf(core, "&nbsp;&nbsp;"), 0u);
    // Empty rules allow no tags, so a name may hold text and known entities only.
    const contenttest::HtmlDocument doc = contenttest::parseHtml(e.name, {});
    EXPECT_TRUE(doc.ok()) << doc.error;
  }
  EXPECT_EQ(withNbsp, 17);
  EXPECT_EQ(withTrailingSpace, 29);
}

TEST(GlossaryEntries, DescriptionsAreSingleTypographicParagraphs) {
  int endingWithSpace = 0;
  int withCurlyQuotes = 0;
  int withDashes = 0;
  for (const auto& e : vlback::GlossaryTerms::entries()) {
    const std::string& d = e.description;
    SCOPED_TRACE(e.name + ": " + d);
    ASSERT_TRUE(contenttest::isWellFormedUtf8(d));
    EXPECT_GE(codePoints(d), 90u);
    EXPECT_LE(codePoints(d), 800u);
    EXPECT_EQ(d.find_first_of("<>\n\r\t'\""), std::string::npos)
        << "markup, a line break or a straight quote";
    EXPECT_EQ(d.find("  "), std::string::npos);
    EXPECT_NE(d.front(), ' ');
    // Trailing blanks are cut before the full stop is looked for: in "Slow. " the last other
    // character is at 4, so five characters remain. For a text of blanks only, npos + 1 wraps to 0
    // and the view is empty.
    const std::string_view text = std::string_view(d).substr(0, d.find_last_not_of(' ') + 1);
    EXPECT_TRUE(text.ends_with('.')) << "a description ends with a full stop";
    endingWithSpace += d.ends_with(' ');
    withCurlyQuotes += hasCurlyQuote(d);
    withDashes += d.find("–") != std::string::npos || d.find("—") != std::string::npos;
  }
  // These three totals only require that the trait occurs somewhere in the glossary.
  EXPECT_GT(endingWithSpace, 0);
  EXPECT_GT(withCurlyQuotes, 0);
  EXPECT_GT(withDashes, 0);
}
