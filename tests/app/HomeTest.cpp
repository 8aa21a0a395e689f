/*
 * Drives the home menu and its popups in the running app, on a phone and on a tablet. The tests
 * cover the layout of the six buttons, the tip of the day, an announcement fetched from the web
 * service, and which action addresses may be opened. Most of them launch through `HomeFlow`, go to
 * the menu, act on the top popup and then read the result from the store, the analytics or the
 * list of opened addresses. Tests that need an announcement serve its reply before the launch.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/Assets.h"
#include "app/HomeFlowFixture.h"
#include "app/Model.h"
#include "app/screens/Home.h"
#include "app/ui/Announcement.h"
#include "app/ui/VLButton.h"
#include "kit/Check.h"
#include "kit/Label.h"
#include "kit/ScrollContainer.h"
#include "platform/testing/FakePlatform.h"

namespace {

// The two raw strings are joined into one JSON object by the compiler. Its `uid` of 1 is the value
// later expected in the store as `lastSeenAnnouncementID`.
constexpr const char* ANNOUNCEMENT =
    R"({"uid": 1, "title": "Back care week", "text": "Join us.", "action_url": "https://www.velmora.co.uk/news", )"
    R"("action_label": "Read more"})";

class HomeMenu : public ::testing::TestWithParam<const char*> {};

TEST_P(HomeMenu, SixButtonsInOneColumnOnPhonesAndTwoOfThreeOnTablets) {
  HomeFlow flow(GetParam(), {"--offline"});
  flow.launch();
  flow.toHome();
  const auto buttons = flow.treeBoxes("VLButton");
  ASSERT_EQ(buttons.size(), 6u);
  const int wid = flow.main().wid;
  const double mid = wid / 2.0;
  const double s = vlback::Main::SCALE;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const HomeFlow::Box& b = buttons[i];
    if (flow.main().isOnTablet) {
      // Widths are cut to whole pixels, so the expected value is cut in the same way before an
      // exact comparison.
      EXPECT_EQ(b.w, static_cast<int>(0.36 * wid));
      // Buttons 0 to 2 form the left column and end 40 scaled pixels before the middle. Buttons 3
      // to 5 start as far after it, and each shares the row of the button three places earlier, so
      // 3 stands beside 0.
      if (i < 3) {
        EXPECT_NEAR(b.x + b.w, mid - 40 * s, 1) << i;
      } else {
        EXPECT_NEAR(b.x, mid + 40 * s, 1) << i;
        EXPECT_EQ(b.y, buttons[i - 3].y) << i;
      }
    } else {
      EXPECT_EQ(b.w, static_cast<int>(0.9 * wid));
      EXPECT_EQ(b.x, static_cast<int>(0.05 * wid));
      if (i > 0) {
        // The step from one button to the next is its height plus a small gap. On a screen 1136
        // high the gap is 2.0 / 960 * 1136 = 2.37, cut to 2. The 2.0 matters, since 2 / 960 in
        // whole numbers is 0.
        EXPECT_EQ(b.y - buttons[i - 1].y,
                  vlback::Assets::getInstance().BUTTON_HEIGHT + static_cast<int>(2.0 / 960 * flow.main().hei))
            << i;
      }
    }
  }
  EXPECT_TRUE(flow.has("analytics", "page home"));
  EXPECT_EQ(flow.main().model->communityBack2Link, "home");
}

TEST_P(HomeMenu, TipOfTheDayAdvancesWhenClosedAndStopsWhenTurnedOff) {
  HomeFlow flow(GetParam(), {"--offline"});
  flow.launch();
  flow.toHome();
  auto* tip = flow.topPopUp<vlback::Announcement>();
  ASSERT_NE(tip, nullptr);
  const vlback::Model& model = vlback::Model::getInstance();
  EXPECT_EQ(tip->title, "Tip of the day");
  EXPECT_EQ(tip->body, model.tipsDict_arr.at(0).copy);
  EXPECT_EQ(tip->actionButton(), nullptr);
  const auto boxes = flow.treeBoxes("Announcement");
  ASSERT_EQ(boxes.size(), 1u);
  // The popup takes nine tenths of the width up to 720: a width of 640 gives 576, while 1536 would
  // give 1382 and is held at 720.
  EXPECT_EQ(boxes[0].w, std::min(720, static_cast<int>(0.9 * flow.main().wid)));
  EXPECT_NEAR(boxes[0].x + boxes[0].w / 2, flow.main().wid / 2.0, 1);
  EXPECT_NE(flow.popUps().overlayFor(*tip), nullptr);
  EXPECT_TRUE(flow.has("analytics", "event tip|Tip of the day||-1"));
  // Calls the button's handler directly, so this step does not depend on where the button is
  // drawn.
  tip->closeButton().onTriggered();
  EXPECT_EQ(flow.popUps().count(), 0u);
  // The stored number is the index of the tip to show next: tip 0 was closed, so 1 is saved and
  // the relaunch below shows tip 1.
  EXPECT_TRUE(flow.has("store", "lastSeenTipIDX=1"));

  // Seen in this run: another visit shows none.
  flow.run("show information");
  flow.run("show home");
  flow.run("wait 900");
  EXPECT_EQ(flow.popUps().count(), 0u);

  flow.relaunch();
  flow.toHome();
  // Fetched again, because the earlier popup was closed and belonged to the run before the
  // restart.
  tip = flow.topPopUp<vlback::Announcement>();
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->body, vlback::Model::getInstance().tipsDict_arr.at(1).copy);
  // The box is ticked before closing. Closing then saves `tipOn=false` and leaves the index at 1,
  // where an ordinary close had moved it on.
  flow.run("tap Do not show again");
  EXPECT_TRUE(tip->checkBox().isSelected());
  tip->closeButton().onTriggered();
  EXPECT_TRUE(flow.has("analytics", "event tip|turnOff||-1"));
  EXPECT_TRUE(flow.has("store", "tipOn=false"));
  EXPECT_TRUE(flow.has("store", "lastSeenTipIDX=1"));

  flow.relaunch();
  flow.toHome();
  EXPECT_EQ(flow.popUps().count(), 0u);
  EXPECT_TRUE(flow.has("store", "lastSeenTipIDX=1"));
}

TEST_P(HomeMenu, NewAnnouncementReplacesTheTipAndIsSeenOnce) {
  HomeFlow flow(GetParam());
  // Served before the launch, so that the answer is in place when the app asks for it.
  flow.serve("cached/notification.json", ANNOUNCEMENT);
  flow.launch();
  flow.toHome();
  // Exactly one popup: the announcement takes the place of the tip and is not stacked on it.
  ASSERT_EQ(flow.popUps().count(), 1u);
  auto* shown = flow.topPopUp<vlback::Announcement>();
  ASSERT_NE(shown, nullptr);
  EXPECT_FALSE(shown->isTip);
  EXPECT_EQ(shown->title, "Back care week");
  ASSERT_NE(shown->actionButton(), nullptr);
  EXPECT_EQ(shown->actionButton()->label(), "Read more");
  EXPECT_TRUE(flow.has("analytics", "event announcement|Back care week||-1"));

  flow.run("tap Read more");
  EXPECT_TRUE(flow.has("opened", "https://www.velmora.co.uk/news"));
  EXPECT_TRUE(flow.has("analytics", "event announcement|visit https://www.velmora.co.uk/news||-1"));
  // Following the link does not close the announcement. It is stored as seen only after the close
  // button below.
  EXPECT_EQ(flow.popUps().count(), 1u);

  shown->closeButton().onTriggered();
  EXPECT_TRUE(flow.has("store", "lastSeenAnnouncementID=1"));
  // The tip waits for the next visit of the menu.
  flow.run("show information");
  flow.run("show home");
  flow.run("wait 900");
  auto* tip = flow.topPopUp<vlback::Announcement>();
  ASSERT_NE(tip, nullptr);
  EXPECT_TRUE(tip->isTip);
  tip->closeButton().onTriggered();

  flow.relaunch();
  flow.toHome();
  flow.run("wait 1000");
  // Whether a tip is up at this point is left open. What counts is that no popup on display is the
  // announcement already seen.
  for (std::size_t i = 0; i < flow.popUps().count(); ++i) {
    auto* popup = dynamic_cast<vlback::Announcement*>(flow.popUps().popUpAt(i));
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isTip);
  }
}

// The app starts offline with the reply already prepared, so the tip comes first and the
// announcement arrives only after `online`. One pass stays on the menu with the tip open, the
// other closes the tip and moves to the exercises.
TEST_P(HomeMenu, LateAnnouncementShowsOverTheScreenOnDisplayAndOverTheTip) {
  for (const bool leaveHome : {false, true}) {
    HomeFlow flow(GetParam(), {"--offline"});
    flow.serve("cached/notification.json", ANNOUNCEMENT);
    flow.launch();
    flow.toHome();
    ASSERT_NE(flow.topPopUp<vlback::Announcement>(), nullptr);
    if (leaveHome) {
      flow.topPopUp<vlback::Announcement>()->closeButton().onTriggered();
      flow.run("show exercises");
    }
    flow.run("online");
    flow.run("wait 500");
    auto* top = flow.topPopUp<vlback::Announcement>();
    ASSERT_NE(top, nullptr) << leaveHome;
    EXPECT_FALSE(top->isTip);
    // With the tip left open the announcement lies on top of it, which makes two. After leaving
    // the menu it is alone, and the screen beneath it does not change.
    EXPECT_EQ(flow.popUps().count(), leaveHome ? 1u : 2u);
    EXPECT_EQ(flow.shown(), leaveHome ? "exercises" : "home");
  }
}

// Closing is the only way an announcement is marked seen: however long its text, the
// close button and the box stay on the screen, and the rest scrolls between them.
TEST_P(HomeMenu, AnAnnouncementTallerThanTheScreenScrollsBetweenItsCloseButtonAndItsBox) {
  // At least 6000 characters, meant to be taller than either device's screen; the ASSERT on the
  // scroll range below confirms it.
  std::string text;
  while (text.size() < 6000) text += "Keep moving: gentle exercise every day helps a sore back recover. ";
  const nlohmann::json reply = {{"uid", 4},
                                {"title", "Back care month"},
                                {"text", text},
                                {"action_url", "https://www.velmora.co.uk/news"},
                                {"action_label", "Read more"}};
  HomeFlow flow(GetParam());
  flow.serve("cached/notification.json", reply.dump());
  flow.launch();
  flow.toHome();
  auto* shown = flow.topPopUp<vlback::Announcement>();
  ASSERT_NE(shown, nullptr);
  const float hei = static_cast<float>(flow.main().hei);
  // Compares top and bottom only, so a view counts as on screen even if it reaches past the sides.
  auto onScreen = [&](const engine::DisplayObject& o) {
    const engine::Rect box = o.boundsIn(nullptr);
    return box.y >= 0 && box.y + box.height <= hei;
  };
  EXPECT_TRUE(onScreen(*shown));
  EXPECT_TRUE(onScreen(shown->closeButton()));
  EXPECT_TRUE(onScreen(shown->checkBox()));
  kit::ScrollContainer& scroller = shown->scroller();
  ASSERT_GT(scroller.maxVerticalScrollPosition(), 0);
  EXPECT_FALSE(onScreen(*shown->actionButton())) << "below the fold until scrolled";
  flow.run("drag 300 800 300 100");
  flow.run("wait 3000");
  // The drag may stop anywhere, so after the wait the content is put exactly at its end before the
  // button's place is checked.
  scroller.scrollTo(0, scroller.maxVerticalScrollPosition());
  flow.run("wait 16");
  EXPECT_TRUE(onScreen(*shown->actionButton()));
  // The button must also lie below the top of the scroll area, or it would be on the screen but
  // clipped.
  EXPECT_GE(shown->actionButton()->boundsIn(nullptr).y, scroller.boundsIn(nullptr).y);

  // The same box on an announcement writes `announcementOn`, whereas on a tip it writes `tipOn`.
  flow.run("tap Do not show again");
  flow.run("tap-name close");
  EXPECT_EQ(flow.popUps().count(), 0u);
  EXPECT_TRUE(flow.has("store", "announcementOn=false"));
}

// A short one does not scroll: the popup is as tall as its content.
TEST_P(HomeMenu, AShortAnnouncementDoesNotScroll) {
  HomeFlow flow(GetParam());
  flow.serve("cached/notification.json", ANNOUNCEMENT);
  flow.launch();
  flow.toHome();
  auto* shown = flow.topPopUp<vlback::Announcement>();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->scroller().maxVerticalScrollPosition(), 0);
  // The box belongs 30 pixels below the action button. The button's position is taken relative to
  // the popup, to match the box's own y.
  EXPECT_NEAR(shown->checkBox().y(),
              shown->actionButton()->boundsIn(shown).y + shown->actionButton()->height() + 30, 1);
}

// Runs each `HomeMenu` test twice, once on a phone and once on a tablet, which covers both
// branches of the layout test.
INSTANTIATE_TEST_SUITE_P(Devices, HomeMenu, ::testing::Values("iphone5", "ipad-retina"));

TEST(HomeMenuButtons, MeAndMyBackFollowsTheMenuRedirect) {
  HomeFlow flow("iphone5", {"--offline"});
  flow.launch();
  flow.toHome();
  flow.topPopUp<vlback::Announcement>()->closeButton().onTriggered();
  // A chosen pain location is set directly in the model, so the menu button is expected to lead to
  // the dashboard.
  vlback::Model::getInstance().painLocations_arr = std::vector<std::string>{"lowerBack"};
  flow.run("tap Me and my back");
  EXPECT_EQ(flow.shown(), "dashboard");
}

// One popup to build and what should come of it. `opens` is looked at only when `hasButton` is
// true, because the test ends early without a button.
struct PopupCase {
  const char* label;
  std::optional<std::string> url;
  bool hasButton;
  bool opens;
};

class AnnouncementAction : public ::testing::TestWithParam<PopupCase> {};

TEST_P(AnnouncementAction, OnlyWebAddressesWithALabelGetAWorkingButton) {
  const PopupCase& c = GetParam();
  HomeFlow flow("iphone5", {"--offline"});
  flow.launch();
  auto popup = std::make_unique<vlback::Announcement>("News", "Body", false, c.label, c.url);
  // The manager takes over the popup and `popup` is empty afterwards, so the test continues with
  // the returned reference. The cast throws if the type is not the expected one.
  auto& shown = dynamic_cast<vlback::Announcement&>(flow.popUps().addPopUp(std::move(popup)));
  flow.run("wait 16");
  ASSERT_EQ(shown.actionButton() != nullptr, c.hasButton);
  if (!c.hasButton) return;
  // Uses the handler without an argument if one is set and otherwise `onTriggered`, since calling
  // an unset `std::function` throws.
  shown.actionButton()->onClickedNoArgument ? shown.actionButton()->onClickedNoArgument()
                                            : shown.actionButton()->onTriggered();
  EXPECT_EQ(flow.lines("opened").size(), c.opens ? 1u : 0u);
  // Reading `*c.url` is valid here because each case that has a button also has an address.
  EXPECT_EQ(flow.has("analytics", "event announcement|visit " + *c.url + "||-1"), c.opens);
  if (!c.opens) {
    const auto log = flow.lines("log");
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& l) {
      return l.find("not an absolute http or https address") != std::string::npos;
    }));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, AnnouncementAction,
                         ::testing::Values(PopupCase{"Read", std::string("https://example.org/a"), true,
                                                     true},
                                           PopupCase{"Read", std::string("HTTP://example.org/a"), true, true},
                                           PopupCase{"Read", std::string("javascript:alert(1)"), true, false},
                                           PopupCase{"Read", std::string("tel:0800"), true, false},
                                           PopupCase{"", std::string("https://example.org/a"), false, false},
                                           PopupCase{"Read", std::nullopt, false, false},
                                           PopupCase{"Read", std::string(""), false, false}));

}  // namespace
