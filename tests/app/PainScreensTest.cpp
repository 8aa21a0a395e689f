/*
 * Runs the pain locator, pain levels and dashboard screens in the real application on three device
 * profiles and compares what lands on the stage with measures worked out from Main. A test
 * launches the flow, accepts the disclaimer, shows a screen by id and usually waits for its
 * deferred start. `Measures` supplies expected numbers, `onStage` and `pictureOf` the actual ones.
 * The Model singleton is shared by the test and the screens, so stored values are set before the
 * screen that reads them is shown. The last test checks the graph's width rule with plain numbers
 * and no application.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/Assets.h"
#include "app/HomeFlowFixture.h"
#include "app/Main.h"
#include "app/Model.h"
#include "app/screens/Dashboard.h"
#include "app/screens/PainLevels.h"
#include "app/screens/PainLocator.h"
#include "app/ui/PainGraf.h"
#include "app/ui/PainGrafImage.h"
#include "app/ui/PainLevelButton.h"
#include "app/ui/VLButton.h"
#include "app/ui/VLToggleButton.h"
#include "app/vo/PainPositionVO.h"
#include "engine/Image.h"
#include "engine/Texture.h"
#include "harness/DisplayInspector.h"
#include "kit/Check.h"
#include "kit/Label.h"
#include "kit/ScrollContainer.h"

using vlback::Main;

namespace {

// The content area's measures as every screen of the frame has them.
struct Measures {
  // Construct it only after the launch, as the header's height comes from a loaded texture. Casts
  // cut fractions off: a 640 wide phone has edge 32, content 576 and middle 320. On phones
  // menuWidth is 0, so the tests also use it to tell tablets apart.
  explicit Measures(const Main& main)
      : s(Main::SCALE),
        menuWidth(main.isOnTablet ? static_cast<int>(0.333 * main.wid) : 0),
        wid(main.wid - menuWidth),
        hei(main.hei),
        headHeight(static_cast<int>(vlback::Assets::getTextureByID("header_violet")->height() * s)),
        leftEdge(static_cast<int>(wid * 0.05)),
        contentWid(static_cast<int>(wid * 0.9)),
        midPoint(static_cast<int>(wid * 0.5)) {}
  // Fields are initialised in the order of declaration, whatever the constructor's list says. `s`
  // and `menuWidth` must stay ahead of the values computed from them.
  double s;
  int menuWidth, wid, hei, headHeight, leftEdge, contentWid, midPoint;
};

// Bounds are in stage coordinates, so on tablets x includes the side menu; subtract menuWidth to
// get a position within the content area.
engine::Rect onStage(const engine::DisplayObject& o) {
  return o.boundsIn(nullptr);
}

// The one shown picture of an atlas region inside `root`.
const engine::DisplayObject* pictureOf(engine::DisplayObject& root, const std::string& region) {
  // Both atlases are indexed so that `regionOf` can name a picture from either.
  harness::DisplayInspector inspector;
  inspector.indexAtlas(*vlback::Assets::getInstance().gfx_textureAtlas);
  inspector.indexAtlas(*vlback::Assets::getInstance().icons_textureAtlas);
  const auto found = inspector.findAll(root, [&](const engine::DisplayObject& o) {
    return harness::DisplayInspector::isShown(o) && inspector.regionOf(o) == region;
  });
  // Null means none or several, so a non-null answer also proves that the picture is not shown
  // twice.
  return found.size() == 1 ? found[0] : nullptr;
}

class PainScreens : public ::testing::TestWithParam<const char*> {
 protected:
  // A user past the disclaimer, on the screen `id` after its deferred start.
  void open(const std::string& id) {
    flow.launch();
    flow.run("tap I Accept");
    flow.run("show " + id);
    // Gives the deferred start time to run; before it, a locator has no spots.
    flow.run("wait 300");
  }
  // The reference belongs to the screen active now. Ask again after navigating, even back to the
  // same id.
  template <class T>
  T& active() {
    auto* screen = dynamic_cast<T*>(flow.main().nav->activeScreen());
    EXPECT_NE(screen, nullptr);
    return *screen;
  }

  // The parameter names the device. The fixed clock makes the present Wednesday 4 March 2026, in
  // the week of 2 to 8 March, which the expected labels rely on.
  HomeFlow flow{GetParam(), {"--offline", "--clock", "2026-03-04T09:30:00", "--tz", "Europe/London"}};
};

TEST_P(PainScreens, LocatorPlacesTheSpotsOverTheCentredBodyInItsOwnScrollArea) {
  flow.launch();
  flow.run("tap I Accept");
  // Stored before the screen is shown, so that its spots are built already marked.
  vlback::Model::getInstance().painLocations_arr = std::vector<std::string>{"id_3", "id_8"};
  flow.run("show painLocator");
  EXPECT_EQ(vlback::Model::getInstance().painLevelBackScreen, "painLocator");
  auto& locator = active<vlback::PainLocator>();
  EXPECT_TRUE(locator.spots().empty());
  flow.run("wait 300");
  const Measures m(flow.main());

  ASSERT_NE(locator.scrollArea(), nullptr);
  const engine::Rect area = onStage(*locator.scrollArea());
  EXPECT_EQ(area.x, m.menuWidth);
  // The area starts 4 pixels above the header's lower edge and reaches the bottom of the screen,
  // hence the same 4 added to its height.
  EXPECT_EQ(area.y, m.headHeight - 4);
  EXPECT_EQ(area.width, m.wid);
  EXPECT_EQ(area.height, m.hei - m.headHeight + 4);

  const auto* body = pictureOf(*locator.scrollArea(), "man_pain_loc");
  const auto* banner =
      pictureOf(*locator.scrollArea(), m.menuWidth ? "painLocatorTop_tablet" : "painLocatorTop");
  ASSERT_TRUE(body && banner);
  const engine::Rect b = onStage(*body), top = onStage(*banner);
  // The body is 397 artwork units wide and its left edge is rounded down: with a width of 640 and
  // a scale of 1, 243 / 2 = 121.5 becomes 121.
  EXPECT_EQ(b.x - m.menuWidth, std::floor((m.wid - 397 * m.s) / 2));
  EXPECT_NEAR(b.width, 397 * m.s, 0.01);
  // Tablets stretch the banner to 80 % of the width and hang the body below its real height.
  // Phones centre it at its own size, 6 pixels down, and place the body after a fixed 241 + 30
  // units.
  if (m.menuWidth) {
    EXPECT_EQ(top.x - m.menuWidth, static_cast<int>(0.1 * m.wid));
    EXPECT_NEAR(top.width, static_cast<int>(0.8 * m.wid), 0.01);
    EXPECT_NEAR(top.y - area.y, 20 * m.s, 0.5);
    EXPECT_NEAR(b.y - area.y, 6 + top.height + 40 * m.s, 0.5);
  } else {
    EXPECT_NEAR(top.x + top.width / 2, m.wid / 2.0, 0.5);
    EXPECT_EQ(top.y - area.y, 6);
    EXPECT_NEAR(b.y - area.y, 6 + (241 + 30) * m.s, 0.5);
  }

  const auto& spots = vlback::PainPositionVO::spots();
  ASSERT_EQ(locator.spots().size(), spots.size());
  for (std::size_t i = 0; i < spots.size(); ++i) {
    // Checks come in the order of the static spot list, so one index serves both.
    const kit::Check& check = *locator.spots()[i];
    EXPECT_EQ(check.name(), spots[i].id);
    EXPECT_TRUE(check.hasStyleName(vlback::Assets::VL_PAIN_SPOT));
    const engine::Rect c = onStage(check);
    // Spot coordinates are in the body picture's units, measured from its top left corner, so they
    // move and scale with it.
    EXPECT_NEAR(c.x - b.x, spots[i].x * m.s, 0.01) << spots[i].id;
    EXPECT_NEAR(c.y - b.y, spots[i].y * m.s, 0.01) << spots[i].id;
    EXPECT_EQ(check.isSelected(), spots[i].id == "id_3" || spots[i].id == "id_8") << spots[i].id;
  }
  EXPECT_EQ(locator.markedIds(), (std::vector<std::string>{"id_3", "id_8"}));
}

TEST_P(PainScreens, NextBeforeTheSpotsExistKeepsTheStoredAreasAndTheScreen) {
  flow.launch();
  flow.run("tap I Accept");
  vlback::Model::getInstance().painLocations_arr = std::vector<std::string>{"id_1"};
  flow.run("show painLocator");
  // There is no wait before this tap: the spots do not exist yet, and saving the marked ones now
  // would replace the stored areas with an empty list. The checks below look for that in the
  // model, the analytics and the store.
  flow.run("tap Next");
  EXPECT_EQ(flow.shown(), "painLocator");
  EXPECT_EQ(vlback::Model::getInstance().painLocations_arr, (std::vector<std::string>{"id_1"}));
  // -1 is the answer when no such line was logged.
  EXPECT_EQ(flow.indexOf("analytics", "event painLocator|painLocationsSelected ||-1"), -1);
  EXPECT_FALSE(flow.has("store", "painLocations_arr=[]"));
}

TEST_P(PainScreens, LevelsHangSixButtonsFromTwoRopesWithTheirDescriptionOnTheRightHalf) {
  open("painLevels");
  const Measures m(flow.main());
  auto& levels = active<vlback::PainLevels>();

  std::vector<float> ropes;
  for (const auto& line : flow.lines("tree")) {
    // The space after `rope` keeps out textures whose names merely begin with it.
    if (line.find("tex=rope ") != std::string::npos) ropes.push_back(HomeFlow::boxOf(line).x);
  }
  // Comparing whole vectors also fixes the number of ropes at two. With a content width of 640
  // they hang at 64 and 576, plus the menu.
  EXPECT_EQ(ropes, (std::vector<float>{static_cast<float>(m.menuWidth + static_cast<int>(0.1 * m.wid)),
                                       static_cast<float>(m.menuWidth + static_cast<int>(0.9 * m.wid))}));
  EXPECT_EQ(flow.treeBoxes("Image", "tex=rope").at(0).y, m.headHeight);

  ASSERT_EQ(levels.buttons().size(), 6u);
  const auto& assets = vlback::Assets::getInstance();
  for (std::size_t i = 0; i < 6; ++i) {
    vlback::PainLevelButton& button = *levels.buttons()[i];
    // Levels count from 1, the list from 0.
    EXPECT_EQ(button.strength().level, static_cast<int>(i) + 1);
    EXPECT_EQ(button.label(), vlback::Model::getInstance().painLevels[i].name);
    const engine::Rect r = onStage(button);
    EXPECT_EQ(r.x, m.menuWidth + m.leftEdge);
    // Rows are 120 units apart and 105 high, leaving 15 between them. The first 40 is in pixels,
    // not scaled: at scale 1 the third button starts 280 below the header.
    EXPECT_NEAR(r.y, m.headHeight + 40 + i * 120 * m.s, 0.01) << i;
    EXPECT_EQ(r.width, m.contentWid);
    EXPECT_NEAR(r.height, 105 * m.s, 0.01);
    EXPECT_EQ(button.labelFormatFor(kit::ButtonState::Up), assets.helvRom26Violet);
    EXPECT_EQ(pictureOf(button, "Ico_PainLevel_" + std::to_string(i + 1)) != nullptr, true) << i;

    const kit::Label& description = button.descriptionLabel();
    EXPECT_EQ(description.text(), vlback::Model::getInstance().painLevels[i].description);
    EXPECT_EQ(description.textFormat(), assets.helvRom20Blue);
    EXPECT_EQ(description.width(), m.contentWid / 2);
    // Halving is done in integers. For a content width of 577 the description is 288 wide and
    // starts at 289 + 10 units, so the odd pixel goes to the left half.
    EXPECT_NEAR(description.x(), m.contentWid - m.contentWid / 2 + 10 * m.s, 0.01);
    EXPECT_NEAR(description.y() + description.height() / 2, r.height / 2, 0.5);
  }

  // Placed again when the button's size changes.
  vlback::PainLevelButton& first = *levels.buttons()[0];
  first.setSize(400, 150);
  // Lays the button out at once instead of on a later frame, so the new positions can be read
  // right away.
  first.validate();
  EXPECT_EQ(first.descriptionLabel().width(), 200);
  EXPECT_NEAR(first.descriptionLabel().x(), 200 + 10 * m.s, 0.01);
  EXPECT_NEAR(first.descriptionLabel().y() + first.descriptionLabel().height() / 2, 75, 0.5);
}

TEST_P(PainScreens, ALevelButtonsLabelTurnsFromTheInitialToTheLaidOutFormat) {
  open("painLevels");
  const auto& assets = vlback::Assets::getInstance();
  // Adding the button to the live screen initialises it but does not lay it out, which leaves the
  // first format readable until validate().
  auto& added = active<vlback::PainLevels>().addChild(
      std::make_unique<vlback::PainLevelButton>(vlback::Model::getInstance().painLevels[0], nullptr));
  EXPECT_EQ(added.labelFormatFor(kit::ButtonState::Up), assets.helvRom22Violet);
  added.validate();
  EXPECT_EQ(added.labelFormatFor(kit::ButtonState::Up), assets.helvRom26Violet);
  EXPECT_TRUE(pictureOf(added, "pain_level_btn") != nullptr);
}

TEST_P(PainScreens, DashboardLaysOutTheScalesTheGraphAndTheMenuWithinTheScreen) {
  flow.launch();
  flow.run("tap I Accept");
  // Must be set before showing: the dashboard picks the selected button from it.
  vlback::Model::getInstance().selectedPainDateRange = "week";
  flow.run("show dashboard");
  flow.run("wait 300");
  const Measures m(flow.main());
  auto& dashboard = active<vlback::Dashboard>();

  const auto& times = dashboard.timeButtons();
  ASSERT_EQ(times.size(), 3u);
  const float top = static_cast<float>(m.headHeight + 20 * m.s);
  const float width = static_cast<float>(180 * m.s), gap = static_cast<float>(10 * m.s);
  const engine::Rect week = onStage(*times[1]);
  // The middle button is centred and the others are placed from it. At scale 1 with a middle of
  // 320 they start at 40, 230 and 420.
  EXPECT_NEAR(week.x, m.menuWidth + m.midPoint - width / 2, 0.5);
  EXPECT_NEAR(onStage(*times[0]).x, week.x - gap - width, 0.5);
  EXPECT_NEAR(onStage(*times[2]).x, week.x + width + gap, 0.5);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(onStage(*times[i]).y, top);
    EXPECT_NEAR(onStage(*times[i]).width, width, 0.01);
    EXPECT_NEAR(onStage(*times[i]).height, 75 * m.s, 0.01);
    EXPECT_EQ(times[i]->isSelected(), i == 1);
  }
  EXPECT_EQ((std::vector<std::string>{times[0]->id, times[1]->id, times[2]->id}),
            (std::vector<std::string>{"day", "week", "month"}));

  vlback::PainGraf* graph = dashboard.graph();
  ASSERT_NE(graph, nullptr);
  EXPECT_EQ(graph->y(), top + 75 * m.s);
  // The graph already has its place and size but stays without a picture, and the footer hidden,
  // until the delay tested at the end has passed.
  EXPECT_EQ(graph->image(), nullptr);
  ASSERT_NE(dashboard.footer(), nullptr);
  EXPECT_FALSE(dashboard.footer()->visible());
  EXPECT_EQ(dashboard.footer()->y(), static_cast<float>(m.hei - 40 * m.s));

  const auto& menu = dashboard.menuButtons();
  ASSERT_EQ(menu.size(), 5u);
  EXPECT_EQ((std::vector<std::string>{menu[0]->id, menu[1]->id, menu[2]->id, menu[3]->id}),
            (std::vector<std::string>{"painLevels", "exercise_plan", "practitioner", "community"}));
  EXPECT_EQ(menu[0]->skin, vlback::Assets::DARK_GREY_BUTTON);
  EXPECT_EQ(menu[4]->skin, vlback::Assets::GREEN_BUTTON);
  const float buttonHeight = static_cast<float>(vlback::Assets::getInstance().BUTTON_HEIGHT);
  const float graphBottom = graph->y() + graph->getGraphHeight();
  const float left = static_cast<float>(m.menuWidth + m.leftEdge);
  // The share button takes the row after the menu's, across both columns on tablets.
  const engine::Rect share = onStage(*menu[4]);
  EXPECT_EQ(share.x, left);
  if (m.menuWidth) {
    // Two columns share the width between the margins, with 10 units on each side of the middle.
    // `i % 2` selects the column and `i / 2` the row, so button 3 is on the right of the second
    // row.
    const float w = static_cast<float>(m.wid / 2.0 - (m.leftEdge + 10 * m.s));
    for (std::size_t i = 0; i < 4; ++i) {
      const engine::Rect r = onStage(*menu[i]);
      EXPECT_NEAR(r.width, w, 0.01);
      EXPECT_NEAR(r.x, i % 2 ? left + w + gap : left, 0.01) << i;
      EXPECT_NEAR(r.y, graphBottom + 20 * m.s + (i / 2) * (buttonHeight + gap), 0.01) << i;
    }
    EXPECT_NEAR(share.width, 2 * w + gap, 0.01);
    EXPECT_NEAR(share.y, graphBottom + 20 * m.s + 2 * (buttonHeight + gap), 0.01);
  } else {
    for (std::size_t i = 0; i < 5; ++i) {
      const engine::Rect r = onStage(*menu[i]);
      EXPECT_EQ(r.width, m.contentWid);
      EXPECT_EQ(r.x, left);
      // Phones have one column that starts right at the graph's bottom, without the 20 units
      // tablets leave.
      EXPECT_NEAR(r.y, graphBottom + i * (buttonHeight + gap), 0.01) << i;
    }
  }
  // Every button in reach, above the footer line: on every profile the graph gives up
  // width for the fifth row.
  EXPECT_LE(share.y + share.height, m.hei - 40 * m.s + 0.5);
  // The drawn width is worked out from the artwork and its scale, then compared with the content
  // width and used to check the centring.
  const double graphWidth = graph->artworkScale() * graph->artwork().width();
  EXPECT_LT(graphWidth, m.contentWid);
  EXPECT_NEAR(graph->x() - m.menuWidth, (m.wid - graphWidth) / 2, 0.5);
  const vlback::Model& model = vlback::Model::getInstance();
  EXPECT_EQ(model.painLevelBackScreen, "dashboard");
  EXPECT_EQ(model.communityBack2Link, "dashboard");
  EXPECT_EQ(model.practitionerBack2Link, "dashboard");

  // Pins the delay to the millisecond: nothing after 349, the picture after 350. With the 300
  // waited above, that makes 650 from showing the screen.
  flow.run("wait 349");
  EXPECT_EQ(graph->image(), nullptr);
  flow.run("wait 1");
  ASSERT_NE(graph->image(), nullptr);
  EXPECT_EQ(graph->image()->text(), "Mon Mar 2 2026 - Sun Mar 8 2026");
  EXPECT_TRUE(dashboard.footer()->visible());
  EXPECT_NEAR(dashboard.footer()->x() + dashboard.footer()->width() / 2, m.menuWidth + m.wid / 2.0, 0.5);
}

TEST_P(PainScreens, AnotherScaleKeepsTheGraphsDateAndComingBackShowsThePresent) {
  open("dashboard");
  flow.run("wait 350");
  auto& dashboard = active<vlback::Dashboard>();
  const vlback::Model& model = vlback::Model::getInstance();
  EXPECT_EQ(model.selectedPainDateRange, "day");
  flow.run("tap Week");
  EXPECT_EQ(model.selectedPainDateRange, "week");
  EXPECT_TRUE(flow.runs("expect-text Mon Mar 2 2026 - Sun Mar 8 2026"));
  // One week back moves the graph's date from 4 March to 25 February, which the day scale then
  // shows.
  dashboard.graph()->renderPrevData();
  flow.run("tap Day");
  EXPECT_EQ(model.selectedPainDateRange, "day");
  EXPECT_TRUE(flow.runs("expect-text Wed Feb 25 2026"));
  const auto selected = [&] {
    std::vector<bool> on;
    for (auto* b : dashboard.timeButtons()) on.push_back(b->isSelected());
    return on;
  };
  EXPECT_EQ(selected(), (std::vector<bool>{true, false, false}));
  // The selected scale again: the same period, drawn anew.
  const auto* before = dashboard.graph()->image()->texture();
  flow.run("tap Day");
  EXPECT_TRUE(flow.runs("expect-text Wed Feb 25 2026"));
  EXPECT_NE(dashboard.graph()->image()->texture(), before);
  EXPECT_EQ(selected(), (std::vector<bool>{true, false, false}));

  flow.run("tap Edit");
  EXPECT_EQ(flow.shown(), "painLocator");
  flow.run("show dashboard");
  // The full 300 + 350, as this is a fresh start of the screen. The day scale is still selected,
  // but the date reached by stepping is gone.
  flow.run("wait 650");
  EXPECT_EQ(active<vlback::Dashboard>().timeButtons()[0]->isSelected(), true);
  EXPECT_TRUE(flow.runs("expect-text Wed Mar 4 2026"));
}

// Runs each test above once per profile; the tablet branches are reached only through ipad-retina.
INSTANTIATE_TEST_SUITE_P(Devices, PainScreens, ::testing::Values("iphone5", "android-small", "ipad-retina"));

// At full width the artwork would be width * artH / artW high. For 576 that is 514.4, so a room of
// 600 fits but 514 does not, and the width becomes floor(514 * 580 / 518) = 575. A room or artwork
// width of zero gives nothing to fit to, so the width is returned unchanged.
TEST(DashboardGraphWidth, NarrowerOnlyWhereTheArtworkWouldBeTallerThanTheRoom) {
  struct Case {
    int width;
    double artW, artH, room;
    int expected;
  } cases[] = {
      {576, 580, 518, 600, 576},   // fits
      {576, 580, 518, 514, 575},   // a pixel short
      {1230, 580, 518, 800, 895},  // floor(800 * 580 / 518)
      {576, 580, 518, 0, 576},     // no room at all: left as it is
      {576, 0, 518, 300, 576},     // no artwork size
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vlback::Dashboard::fittedGraphWidth(c.width, c.artW, c.artH, c.room), c.expected)
        << c.width << " " << c.room;
  }
}

}  // namespace
