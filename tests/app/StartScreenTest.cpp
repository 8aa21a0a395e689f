/*
 * Takes the start screen and its disclaimer through scripted launches, taps and relaunches, and
 * reads the outcome from the pop-ups and from the recorded analytics, store and tree lines.
 * Acceptance is what counts across launches: until it is stored, the disclaimer comes back. The
 * tests of the panel and the buttons therefore accept it first.
 */
#include <gtest/gtest.h>

#include "app/HomeFlowFixture.h"
#include "app/Model.h"
#include "app/ui/Disclaimer.h"
#include "platform/testing/FakePlatform.h"

namespace {

class StartScreen : public ::testing::TestWithParam<const char*> {};

TEST_P(StartScreen, FirstLaunchShowsTheDisclaimerUntilAcceptedAndNeverAgain) {
  HomeFlow flow(GetParam());
  flow.launch();
  EXPECT_EQ(flow.shown(), "start");
  auto* disclaimer = flow.topPopUp<vlback::Disclaimer>();
  ASSERT_NE(disclaimer, nullptr);
  EXPECT_TRUE(flow.runs("expect-no-text Skip this step"));
  const int wid = flow.main().wid;
  const auto boxes = flow.treeBoxes("Disclaimer");
  ASSERT_EQ(boxes.size(), 1u);
  // At a width of 640 the box is 576 wide; from 800 upwards the limit of 720 holds.
  EXPECT_EQ(boxes[0].w, std::min(720, static_cast<int>(0.9 * wid)));
  // Centred on the stage, and not modal: no overlay under it.
  EXPECT_EQ(flow.popUps().overlayFor(*disclaimer), nullptr);
  EXPECT_NEAR(disclaimer->x() + disclaimer->width() / 2, wid / 2.0, 1);
  const int displayed = flow.indexOf("analytics", "event disclaimer|displayed||-1");
  const int page = flow.indexOf("analytics", "page start");
  // The event has to be found before the order is compared, since a negative index would let the
  // next check pass without it.
  ASSERT_GE(displayed, 0);
  EXPECT_GT(page, displayed);
  // Showing the disclaimer must not count as accepting it; the entry may appear only after the tap
  // below.
  EXPECT_FALSE(flow.has("store", "disclaimerSeen=true"));

  flow.run("tap I Accept");
  EXPECT_EQ(flow.popUps().count(), 0u);
  EXPECT_TRUE(flow.has("analytics", "event disclaimer|pressed||-1"));
  EXPECT_TRUE(flow.has("store", "disclaimerSeen=true"));
  EXPECT_TRUE(flow.runs("expect-text Skip this step"));
  EXPECT_TRUE(flow.runs("expect-text Information and glossary"));

  flow.relaunch();
  EXPECT_EQ(flow.popUps().count(), 0u);
  EXPECT_TRUE(flow.runs("expect-text Skip this step"));
  const auto calls = flow.lines("analytics");
  // The recorded calls span both launches, so two page starts with a single display prove that the
  // second launch left the disclaimer out.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "event disclaimer|displayed||-1"), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "page start"), 2);
}

TEST_P(StartScreen, PanelWidthFollowsTheDevice) {
  HomeFlow flow(GetParam());
  flow.launch();
  flow.run("tap I Accept");
  // The panel's background is its first child, on the line after it.
  const auto tree = flow.lines("tree");
  // The spaces around the name keep longer names that merely contain it from matching.
  const auto at = std::find_if(tree.begin(), tree.end(), [](const std::string& l) {
    return l.find(" name=infoPanel ") != std::string::npos;
  });
  ASSERT_NE(at, tree.end());
  // The search may stop at the last line, so the line after it is checked before it is read.
  ASSERT_NE(at + 1, tree.end());
  const auto panel = HomeFlow::boxOf(*(at + 1));
  const auto it = &panel;
  const int wid = flow.main().wid;
  const double share = flow.main().isOnTablet ? 0.4 : 0.95;
  // The cast drops the fraction: a tablet 1536 wide gives 614 from 614.4.
  EXPECT_EQ(it->w, static_cast<int>(share * wid));
  EXPECT_NEAR(it->x + it->w / 2, wid / 2.0, 1);
}

TEST_P(StartScreen, ButtonsRecordTheirEventAndOpenTheirScreen) {
  struct Case {
    const char* tap;
    const char* action;
    const char* screen;
  };
  for (const Case& c :
       {Case{"Skip this step", "skip_btn_pressed", "home"},
        Case{"Information and glossary", "glossary_btn_pressed", "information"},
        Case{"Get your exercise plan\\nand track your progress", "painLocator_btn_pressed", "painLocator"}}) {
    // Each case gets its own flow, because the previous tap has already left the start screen.
    HomeFlow flow(GetParam());
    flow.launch();
    flow.run("tap I Accept");
    // The main button skips the menu redirect that a stored pain record would apply.
    vlback::Model::getInstance().painLocations_arr = std::vector<std::string>{"lowerBack"};
    flow.run(std::string("tap ") + c.tap);
    EXPECT_EQ(flow.shown(), c.screen) << c.tap;
    EXPECT_TRUE(flow.has("analytics", std::string("event start|") + c.action + "||-1")) << c.tap;
  }
}

TEST_P(StartScreen, ReplacingTheStartScreenTakesItsDisclaimerAwayUnaccepted) {
  HomeFlow flow(GetParam());
  flow.launch();
  ASSERT_NE(flow.topPopUp<vlback::Disclaimer>(), nullptr);
  flow.run("show legal");
  // The pop-up has to go with its screen, yet nothing is stored, so the relaunch below must show
  // it again.
  EXPECT_EQ(flow.popUps().count(), 0u);
  EXPECT_FALSE(flow.has("store", "disclaimerSeen=true"));
  flow.relaunch();
  EXPECT_NE(flow.topPopUp<vlback::Disclaimer>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Devices, StartScreen, ::testing::Values("iphone5", "ipad-retina"));

TEST(StartScreenAndroid, BackKeyEndsTheApplicationWithTheDisclaimerOpen) {
  HomeFlow flow("android-small");
  flow.launch();
  ASSERT_NE(flow.topPopUp<vlback::Disclaimer>(), nullptr);
  flow.run("key back");
  // Any exit code will do; the test asks only that the application has ended.
  EXPECT_TRUE(flow.driver->fake().device.exitCode().has_value());
  EXPECT_FALSE(flow.has("store", "disclaimerSeen=true"));
}

}  // namespace
