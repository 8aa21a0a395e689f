/*
 * Checks how the glossary is grouped, shown and selected, and how the about and terms pages are
 * formatted. Some tests pass made-up input straight to groupsOf, termText or RichText::parse. The
 * others launch the app on a named device profile through HomeFlow, then read the Model and Assets
 * singletons. Those reads come after launch(), and sizes taken from Assets hold for the launched
 * profile's scale.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Assets.h"
#include "app/HomeFlowFixture.h"
#include "app/Main.h"
#include "app/Model.h"
#include "app/embeds/Pages.h"
#include "app/screens/Glossary.h"
#include "app/screens/GlossaryTerm.h"
#include "engine/text/RichText.h"
#include "kit/GroupedList.h"

namespace {

// The children are std::any, and any_cast matches the exact type: a child stored as anything but
// std::string, a const char* included, throws and fails the test.
std::vector<std::string> namesOf(const kit::ListGroup& group) {
  std::vector<std::string> names;
  for (const std::any& child : group.children) names.push_back(std::any_cast<std::string>(child));
  return names;
}

vlback::Model::GlossaryPtr entry(std::string name) {
  return std::make_shared<const vlback::GlossaryVO>(vlback::GlossaryVO{std::move(name), "About it."});
}

TEST(GlossaryGroups, EveryLetterInOrderWithItsNamesInStoredOrderAndNothingElse) {
  // Beside ordinary names, the input has a lower-case initial, an entity with a trailing space, a
  // letter without a section, an empty name and a null pointer. The last two must be passed over
  // without reading a first character.
  const std::vector<vlback::Model::GlossaryPtr> entries{
      entry("Beta"),  entry("alpha"), entry("Apple&nbsp;tree "), entry("Zed"), entry(""), entry("Avocado"),
      entry("Bravo"), nullptr};
  const auto groups = vlback::Glossary::groupsOf(entries);
  // The sections are fixed and do not follow from the entries: all 15 come back although just "A"
  // and "B" receive names here.
  ASSERT_EQ(groups.size(), 15u);
  std::vector<std::string> headers;
  for (const auto& group : groups) headers.push_back(std::any_cast<std::string>(group.header));
  EXPECT_EQ(headers, (std::vector<std::string>{"A", "B", "C", "F", "H", "I", "L", "M", "N", "O", "P", "R",
                                               "S", "T", "V"}));
  // Names stay as stored; a lower-case first letter or one of no section is not listed.
  EXPECT_EQ(namesOf(groups[0]), (std::vector<std::string>{"Apple&nbsp;tree ", "Avocado"}));
  EXPECT_EQ(namesOf(groups[1]), (std::vector<std::string>{"Beta", "Bravo"}));
  // From "C" on nothing may be listed, which also shows that "Zed", the empty name and the null
  // entry did not land in some other section.
  for (std::size_t i = 2; i < groups.size(); ++i) EXPECT_TRUE(groups[i].children.empty()) << headers[i];
}

TEST(GlossaryGroups, TheStoredGlossaryFillsTheLettersInItsOwnOrder) {
  HomeFlow flow("iphone5");
  flow.launch();
  const vlback::Model& model = vlback::Model::getInstance();
  const auto groups = vlback::Glossary::groupsOf(model.glossary_arr);
  // The counts add up to 54. A change to the stored glossary has to be matched here, and at()
  // throws on a header that is not in the map.
  const std::map<std::string, std::size_t> counts{{"A", 4}, {"B", 1}, {"C", 7}, {"F", 3}, {"H", 2},
                                                  {"I", 4}, {"L", 2}, {"M", 4}, {"N", 4}, {"O", 2},
                                                  {"P", 6}, {"R", 1}, {"S", 6}, {"T", 5}, {"V", 3}};
  std::vector<std::string> listed;
  for (const auto& group : groups) {
    const auto letter = std::any_cast<std::string>(group.header);
    EXPECT_EQ(group.children.size(), counts.at(letter)) << letter;
    for (const std::string& name : namesOf(group)) listed.push_back(name);
  }
  // The stored glossary is kept letter by letter, so the groups read it straight through.
  std::vector<std::string> stored;
  for (const auto& e : model.glossary_arr) stored.push_back(e->name);
  // Equality of the whole sequence shows that no stored name is dropped, doubled or moved, which
  // the counts alone would not. It also fails if a name is stored whose first letter has no
  // section.
  EXPECT_EQ(listed, stored);
}

// The cases fix the edges: "&nbsp;&nbsp;" gives two spaces, "&nbsp" without its semicolon stays as
// it is, and a trailing space is not trimmed.
TEST(GlossaryTerm, ShowsEveryEntityAsAPlainSpaceAndKeepsTheRest) {
  struct Case {
    const char* stored;
    const char* shown;
  };
  for (const Case& c : {Case{"Cauda&nbsp;equina&nbsp;syndrome", "Cauda equina syndrome"},
                        Case{"Acute&nbsp;pain ", "Acute pain "}, Case{"&nbsp;&nbsp;", "  "},
                        Case{"&nbsp", "&nbsp"}, Case{"Sciatica", "Sciatica"}, Case{"", ""}}) {
    EXPECT_EQ(vlback::GlossaryTerm::termText(c.stored), c.shown) << c.stored;
  }
}

// Selecting the row is what opens the term screen. The space must survive in the selected entry,
// the analytics page name and the label, so trimming at any of these points fails the test.
TEST(GlossaryTerm, AChosenRowWithATrailingSpaceIsShownAndRecordedAsStored) {
  HomeFlow flow("iphone5");
  flow.launch();
  flow.run("show glossary");
  auto* glossary = dynamic_cast<vlback::Glossary*>(flow.main().nav->activeScreen());
  ASSERT_NE(glossary, nullptr);
  ASSERT_NE(glossary->list(), nullptr);
  // "Cervical " is the third name under "C".
  ASSERT_TRUE(glossary->list()->setSelectedLocation(2, 2));
  EXPECT_EQ(flow.shown(), "glossary_term");
  EXPECT_EQ(vlback::Model::getInstance().selectedGlossaryVO->name, "Cervical ");
  flow.run("wait 400");
  EXPECT_TRUE(flow.has("analytics", "page glossary_term_Cervical "));
  EXPECT_FALSE(flow.treeBoxes("Label", "text=\"Cervical \"").empty());
}

class AboutPages : public ::testing::TestWithParam<const char*> {};

TEST_P(AboutPages, TheMakersPageLeavesTheSharedBodyFormatAsItWas) {
  HomeFlow flow(GetParam());
  flow.launch();
  const vlback::Assets& assets = vlback::Assets::getInstance();
  ASSERT_TRUE(assets.helvRom26Dark);
  // A copy of the format, not of the pointer; through the pointer, the later comparison would be
  // of the object with itself and could not fail.
  const engine::TextFormat before = *assets.helvRom26Dark;
  flow.run("show velmora");
  flow.run("wait 400");
  flow.run("show legal");
  flow.run("wait 16");
  EXPECT_EQ(*assets.helvRom26Dark, before);
}

INSTANTIATE_TEST_SUITE_P(Devices, AboutPages, ::testing::Values("iphone5", "android-small", "ipad-retina"));

TEST(PartnerHeading, KeepsItsSizeWhateverTheScale) {
  engine::TextFormat base;
  base.size = 13;
  // The style sheet is empty and the base size is 13, so the 40 expected below has to come from
  // the page's own markup.
  const engine::StyledText text =
      engine::RichText::parse(vlback::Pages::aboutQuillmere(), engine::StyleSheet{}, base);
  ASSERT_FALSE(text.paragraphs.empty());
  ASSERT_FALSE(text.paragraphs.front().runs.empty());
  const engine::TextRun& heading = text.paragraphs.front().runs.front();
  EXPECT_EQ(heading.text, "Quillmere Health");
  EXPECT_EQ(heading.format->size, 40);
  EXPECT_EQ(heading.format->color, 0x472F91u);
}

// Where the first run whose text begins with `start` is, or null.
const engine::TextRun* runStarting(const engine::StyledText& text, const std::string& start) {
  // Searches in reading order. The result points into the given text, so that text must outlive
  // it; do not pass a temporary.
  for (const auto& paragraph : text.paragraphs) {
    for (const auto& run : paragraph.runs) {
      if (run.text.rfind(start, 0) == 0) return &run;
    }
  }
  return nullptr;
}

TEST(TermsOfUse, AtHalfScaleTheHeadingIs20AndParagraphs13AndTheSixthOpensInBlack) {
  HomeFlow flow("iphone3gs");  // SCALE 0.5
  flow.launch();
  // The sizes 20 and 13 below belong to this scale, so the test stops here if the profile gives
  // another.
  ASSERT_DOUBLE_EQ(vlback::Main::SCALE, 0.5);
  const vlback::Assets& assets = vlback::Assets::getInstance();
  const engine::StyledText terms =
      engine::RichText::parse(vlback::Pages::terms(), assets.htmlStylesheet, *assets.helvRom26Dark);
  const engine::TextRun* heading = runStarting(terms, "Terms of Use");
  ASSERT_NE(heading, nullptr);
  EXPECT_EQ(heading->format->size, 20);
  const engine::TextRun* statement = runStarting(terms, "The Application gives general information");
  ASSERT_NE(statement, nullptr);
  EXPECT_EQ(statement->format->size, 13);
  EXPECT_EQ(statement->format->color, 0x000000u);
  // The paragraph changes colour partway, which splits it into separate runs. This one begins with
  // the space after the black sentence, so the space belongs to the search text.
  const engine::TextRun* rest = runStarting(terms, " It is not a substitute");
  ASSERT_NE(rest, nullptr);
  EXPECT_EQ(rest->format->color, assets.helvRom26Dark->color);
  EXPECT_EQ(rest->format->size, 13);
}

}  // namespace
