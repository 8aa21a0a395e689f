#include <gtest/gtest.h>

#include <string>

#include "app/HomeFlowFixture.h"

namespace {

// Each expectation holds on what the screen shows and fails, naming what it found, on
// what it does not.
TEST(DriverExpectations, ReadTheScreenTheTreeAndTheOrderDownTheScreen) {
  HomeFlow flow("iphone4");
  flow.launch();
  flow.run("show information");
  flow.run("wait 400");
  EXPECT_TRUE(flow.runs("expect-screen information"));
  EXPECT_FALSE(flow.runs("expect-screen glossary"));

  // Every word of the pattern is a word of one shown object's line, in any order.
  EXPECT_TRUE(flow.runs("expect-count 1 VLButton text=\"About Velmora\" x=32 y=430"));
  EXPECT_TRUE(flow.runs("expect-count 1 y=430 VLButton"));
  EXPECT_FALSE(flow.runs("expect-count 1 VLButton text=\"About Velmora\" y=43"));
  EXPECT_FALSE(flow.runs("expect-count 1 VLButton text=\"About Velmora\" y=525"));
  EXPECT_TRUE(flow.runs("expect-count 4 VLButton"));
  EXPECT_FALSE(flow.runs("expect-count 3 VLButton"));
  EXPECT_FALSE(flow.runs("expect-count many VLButton"));

  EXPECT_TRUE(flow.runs("expect-order down About Velmora | Legal Information | Glossary of Terms"));
  EXPECT_FALSE(flow.runs("expect-order down Glossary of Terms | About Velmora"));
  EXPECT_FALSE(flow.runs("expect-order down About Velmora | Not on this screen"));

  // A list's line counts its items; hidden objects are not counted.
  flow.run("show prevention_driving");
  flow.run("wait 400");
  EXPECT_TRUE(flow.runs("expect tree lacks items=3"));
  EXPECT_TRUE(flow.runs("expect-count 0 List items=3"));
  flow.run("tap-tex prevSwitch_overview");
  EXPECT_TRUE(flow.runs("expect tree has items=3"));
  EXPECT_TRUE(flow.runs("expect-count 1 List items=3"));
  // The tree prints the hidden page, marked so, and no check sees it.
  const std::string tree = flow.run("tree");
  const auto page = tree.find("RichTextPage name=- text=\"\" tex=- x=0 y=226 w=640 h=734");
  ASSERT_NE(page, std::string::npos);
  EXPECT_TRUE(tree.substr(page, tree.find('\n', page) - page).ends_with(" hidden"));
  EXPECT_TRUE(flow.runs("expect-count 0 RichTextPage"));
  EXPECT_TRUE(flow.runs("expect tree lacks RichTextPage"));
  EXPECT_FALSE(flow.runs("expect tree has RichTextPage"));
  flow.run("show glossary");
  EXPECT_TRUE(flow.runs("expect-count 1 GroupedList groups=15 items=54"));
}

}  // namespace
