/*
 * Checks the frame that screens share: header and its buttons, side menu, background, view switch
 * and alert. A test launches the application for a named device, brings it to its first screen and
 * then shows a screen by id; the objects collected from that screen are picked out by kind.
 * Expected positions are worked out again from the device's scale and stage size, mostly with the
 * fraction cut off, so changing how a size is rounded can break them. For the switch and the
 * alert, small screens derived from VLScreen are registered with the navigator and shown like the
 * others.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/AppFixture.h"
#include "app/Assets.h"
#include "app/Model.h"
#include "app/screens/VLScreen.h"
#include "app/ui/AlertWindow.h"
#include "app/ui/VLSwitchButton.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/SimpleButton.h"
#include "harness/DisplayInspector.h"
#include "kit/Button.h"
#include "kit/Header.h"
#include "kit/Screen.h"

using harness::DisplayInspector;
using vlback::Main;

namespace {

// A list of a screen's objects taken at one moment; it does not follow later changes. The tests
// take a new one each time they show a screen.
struct Shown {
  std::vector<engine::DisplayObject*> objects;
  // Keeps the order in which the objects were found, which the tests rely on when they pick a
  // button by index. The kind must match exactly: "Button" and "VLButton" are asked for
  // separately.
  std::vector<engine::DisplayObject*> ofKind(const std::string& kind) const {
    std::vector<engine::DisplayObject*> found;
    for (auto* o : objects) {
      if (DisplayInspector::kindOf(*o) == kind) found.push_back(o);
    }
    return found;
  }
};

// Advances the fake platform once before collecting, so the list is taken after that step and not
// straight after the switch. The filter accepts everything, so hidden objects are listed too, and
// the search starts at the active screen, which leaves out whatever lies elsewhere on the stage.
Shown show(LaunchedApp& launched, const std::string& id) {
  launched.main().nav->showScreen(id);
  launched.fake.advance(16);
  DisplayInspector inspector;
  return {inspector.findAll(*launched.main().nav->activeScreen(),
                            [](const engine::DisplayObject&) { return true; })};
}

// Only buttons placed directly in a header count; the other buttons of a screen are passed over.
std::vector<std::string> buttonLabels(const Shown& shown) {
  std::vector<std::string> labels;
  for (auto* b : shown.ofKind("Button")) {
    if (dynamic_cast<kit::Header*>(b->parent())) labels.push_back(static_cast<kit::Button*>(b)->label());
  }
  return labels;
}

}  // namespace

TEST(ScreenFrame, HeaderIsTheStripsHeightAtTheScaleWithTheTitleAndButtons) {
  LaunchedApp launched("android-small");  // SCALE 0.8, a phone
  launched.launchToFirstScreen();
  const Shown dashboard = show(launched, "dashboard");
  const auto headers = dashboard.ofKind("Header");
  ASSERT_EQ(headers.size(), 1u);
  auto* header = static_cast<kit::Header*>(headers[0]);
  EXPECT_EQ(header->title(), "Me and my back");
  // 116 * 0.8 is 92.8, cut to 92.
  EXPECT_FLOAT_EQ(header->height(), static_cast<float>(static_cast<int>(116 * 0.8)));
  EXPECT_FLOAT_EQ(header->width(), 480);
  EXPECT_FLOAT_EQ(header->x(), 0);  // no side menu on a phone
  EXPECT_EQ(buttonLabels(dashboard), (std::vector<std::string>{"Home", "Edit"}));
  // The cast cuts towards zero: -6.4 becomes -6, not -7.
  EXPECT_EQ(vlback::Assets::getInstance().helvRom30White->leading, static_cast<int>(-8 * 0.8));
  // The dashboard uses no containers; the glossary does.
  EXPECT_TRUE(dashboard.ofKind("ScrollContainer").empty());
  EXPECT_EQ(show(launched, "glossary").ofKind("ScrollContainer").size(), 2u);
}

TEST(ScreenFrame, OnATabletHomeLeadsThroughTheSideMenuNotABackButton) {
  LaunchedApp launched("ipad");  // SCALE 0.6, landscape 1024 x 768
  launched.launchToFirstScreen();
  // 0.333 * 1024 is 340.992, cut to 340, which leaves 684 for the header.
  const int menuWidth = static_cast<int>(0.333 * 1024);
  const Shown exercises = show(launched, "exercises");
  EXPECT_TRUE(buttonLabels(exercises).empty());
  auto* header = exercises.ofKind("Header").at(0);
  EXPECT_FLOAT_EQ(header->x(), static_cast<float>(menuWidth));
  EXPECT_FLOAT_EQ(header->width(), static_cast<float>(1024 - menuWidth));
  // Not every screen loses its button on a tablet: the legal screen, which is not among the menu's
  // entries, keeps "Back".
  EXPECT_EQ(buttonLabels(show(launched, "legal")), (std::vector<std::string>{"Back"}));
  // The results screen opened from the home menu shows none; from the dashboard, "Back".
  EXPECT_TRUE(buttonLabels(show(launched, "practitioner")).empty());
  // The link in the model decides the button, so it is set before the screen is shown again.
  launched.main().model->practitionerBack2Link = "dashboard";
  EXPECT_EQ(buttonLabels(show(launched, "practitioner")), (std::vector<std::string>{"Back"}));
}

TEST(ScreenFrame, TopCloudsSitBelowTheHeaderAndTheGradientFillsDownwards) {
  LaunchedApp launched("iphone5");
  launched.launchToFirstScreen();
  // The exercise plan keeps the base's default background.
  const Shown plan = show(launched, "exercise_plan");
  // The background colour is read from the stage, not from an object of the screen.
  EXPECT_EQ(launched.app.engine().stage().color(), engine::Color::fromRgb(0xD3EDF9));
  engine::DisplayObject* clouds = nullptr;
  for (auto* image : plan.ofKind("Image")) {
    // Found by identity: the image must use the very texture that Assets hands out for this id.
    if (static_cast<engine::Image*>(image)->texture() == vlback::Assets::getTextureByID("topClouds"))
      clouds = image;
  }
  ASSERT_NE(clouds, nullptr);
  // 960 wide at SCALE 1 is wider than 640: centred, at its own size.
  EXPECT_FLOAT_EQ(clouds->y(), 80);
  // Centring gives (640 - 960) / 2 = -160, so 160 is cut off on each side.
  EXPECT_FLOAT_EQ(clouds->x(), -160);
  // The clouds are decoration and must not take touches.
  EXPECT_FALSE(clouds->touchable());
  auto* gradient = plan.ofKind("TiledImage").at(0);
  EXPECT_FLOAT_EQ(gradient->y(), 304);  // the clouds' bottom: less room than the gradient's 855
  // 832 remain down to the bottom of the stage.
  EXPECT_FLOAT_EQ(gradient->height(), 1136 - 304);
}

// Uses the legal screen as the place to open the side menu from, and shows it again after each
// press, since a press leads to another screen. The pain location is stored before the first entry
// is pressed, and that entry is then expected to lead to the dashboard.
TEST(ScreenFrame, TheTabletSideMenuOpensItsScreensWithTheRedirectAndShares) {
  LaunchedApp launched("ipad");
  launched.launchToFirstScreen();
  const Shown legal = show(launched, "legal");
  std::vector<std::string> labels;
  for (auto* b : legal.ofKind("VLButton")) labels.push_back(static_cast<kit::Button*>(b)->label());
  EXPECT_EQ(labels, (std::vector<std::string>{"Me and my back", "Preventative care", "Exercise library",
                                              "Find a practitioner", "Back care community",
                                              "Information and glossary"}));
  const int menuWidth = static_cast<int>(0.333 * 1024);
  auto* first = legal.ofKind("VLButton").at(0);
  // 0.05 * 340 gives 17.
  EXPECT_FLOAT_EQ(first->x(), static_cast<float>(static_cast<int>(0.05 * menuWidth)));
  // The step from one button to the next is the button height plus a gap: 4.0 / 960 * 768 is 3.2,
  // cut to 3.
  const float step = legal.ofKind("VLButton").at(1)->y() - first->y();
  EXPECT_FLOAT_EQ(step, static_cast<float>(vlback::Assets::getInstance().BUTTON_HEIGHT +
                                           static_cast<int>(4.0 / 960 * 768)));

  // Sends a touch down and up at the middle of the button through the engine, so the press also
  // depends on the button's place and on nothing covering it. Calling onTriggered, as done for the
  // share buttons, skips that.
  auto press = [&](engine::DisplayObject* button) {
    const engine::Rect box = button->boundsIn(nullptr);
    const engine::Point centre{box.x + box.width / 2, box.y + box.height / 2};
    launched.app.engine().touches().begin(1, centre);
    launched.app.engine().touches().end(1, centre);
  };
  // Drops what the launch recorded, so that the check after the two presses sees only their calls.
  launched.fake.analytics.clear();
  press(legal.ofKind("VLButton").at(2));
  EXPECT_EQ(launched.shown(), "exercises");
  launched.main().model->painLocations_arr = std::vector<std::string>{"1"};
  press(show(launched, "legal").ofKind("VLButton").at(0));
  EXPECT_EQ(launched.shown(), "dashboard");
  // The menu records no event of its own; the screens record their page views later.
  EXPECT_TRUE(launched.fake.analytics.calls().empty());
  const Shown again = show(launched, "legal");
  std::vector<kit::Button*> share;
  for (auto* b : again.ofKind("Button")) {
    auto* button = static_cast<kit::Button*>(b);
    // The share buttons are told apart from other buttons by style name. The addresses checked
    // below expect the Facebook one to be found first.
    if (button->hasStyleName("button_fb") || button->hasStyleName("button_twitter")) share.push_back(button);
  }
  ASSERT_EQ(share.size(), 2u);
  share[0]->onTriggered();
  share[1]->onTriggered();
  ASSERT_EQ(launched.fake.urls.opened().size(), 2u);
  EXPECT_EQ(launched.fake.urls.opened()[0], "https://www.velmora.co.uk/facebook-share");
  // Only the start is fixed here; the message that follows may change without breaking the test.
  EXPECT_TRUE(launched.fake.urls.opened()[1].starts_with("https://twitter.com/intent/tweet?text="));
}

TEST(ScreenFrame, PhonesHaveNoSideMenu) {
  LaunchedApp launched("iphone5");
  launched.launchToFirstScreen();
  // The same screen lists six of these buttons on the iPad.
  EXPECT_TRUE(show(launched, "legal").ofKind("VLButton").empty());
}

namespace {

// A screen with two views, as the library and the situation screens build them.
class TwoViewScreen : public vlback::VLScreen {
 public:
  TwoViewScreen() : VLScreen("Two views", "Back") { theme = "orange"; }
  // Every mode reported to the screen, in order, so a test sees the number of calls as well as
  // their values.
  std::vector<bool> modes;
  vlback::VLSwitchButton* switchButton() const { return switchBtn; }
  // Makes the base's running position readable: where content after the switch header may begin.
  int firstFreeY() const { return nextAvailablyY; }

 protected:
  void initContent() override { buildSwitchButtonHeader("exSwitch_list", "exSwitch_grid"); }
  void onDisplayModeChange(bool listMode) override { modes.push_back(listMode); }
};

}  // namespace

TEST(ScreenFrame, SwitchHeaderSitsUnderTheHeaderCentredInTheContentArea) {
  LaunchedApp launched("ipad");  // SCALE 0.6, side menu 340 wide
  launched.launchToFirstScreen();
  launched.main().nav->addScreen(
      "two_views", [] { return std::make_unique<TwoViewScreen>(); }, "home");
  // The cast holds because the factory registered under this id makes a TwoViewScreen.
  auto* screen = static_cast<TwoViewScreen*>(launched.main().nav->showScreen("two_views"));
  launched.fake.advance(16);
  vlback::VLSwitchButton* sw = screen->switchButton();
  ASSERT_NE(sw, nullptr);
  const int headHeight = static_cast<int>(116 * 0.6);
  const int menuWidth = static_cast<int>(0.333 * 1024);
  // The header is 69 high (69.6 cut), so the switch stands at 69 + 6.6 = 75.6; this offset is not
  // cut.
  EXPECT_FLOAT_EQ(sw->y(), static_cast<float>(headHeight + 11 * 0.6));
  // The switch is 570 * 0.6 = 342 wide and the content area 684, so it starts at 340 + 171 = 511.
  EXPECT_FLOAT_EQ(sw->x(), std::round(menuWidth + (1024 - menuWidth - 570 * 0.6f) / 2));
  // 69 + 66 = 135.
  EXPECT_EQ(screen->firstFreeY(), headHeight + static_cast<int>(110 * 0.6));
  sw->btn->onTriggered();
  // One press gives exactly one call, with false for the second view. A call made while the screen
  // was being built would show up here as an extra entry.
  EXPECT_EQ(screen->modes, std::vector<bool>{false});
}

namespace {

// Exposes the alert method inherited from VLScreen so that a test can call it from outside.
class AlertingScreen : public vlback::VLScreen {
 public:
  AlertingScreen() : VLScreen("Alerts", "Back") {}
  using VLScreen::alert;
};

// Searches the whole stage, so the alert need not be inside the active screen. Returns the last
// one found, or null when none is left, which is how the test sees that it has closed.
vlback::AlertWindow* shownAlert(LaunchedApp& launched) {
  DisplayInspector inspector;
  const auto found = inspector.findAll(launched.app.engine().stage(), [](const engine::DisplayObject& o) {
    return dynamic_cast<const vlback::AlertWindow*>(&o) != nullptr;
  });
  return found.empty() ? nullptr : static_cast<vlback::AlertWindow*>(found.back());
}

}  // namespace

TEST(ScreenFrame, AlertIsCentredNinetyPercentOfTheStageWideAndClosesItself) {
  // 0.9 * 640 is 576; 0.9 * 1024 is 921.6, cut to 921.
  for (const auto& [profile, width] : {std::pair{"iphone5", 576.f}, std::pair{"ipad", 921.f}}) {
    SCOPED_TRACE(profile);
    LaunchedApp launched(profile);
    launched.launchToFirstScreen();
    launched.main().nav->addScreen("alerts", [] { return std::make_unique<AlertingScreen>(); });
    auto* screen = static_cast<AlertingScreen*>(launched.main().nav->showScreen("alerts"));
    launched.fake.advance(16);
    screen->alert("No network connection detected", "To watch this video, please connect to internet first");
    launched.fake.advance(16);
    vlback::AlertWindow* alert = shownAlert(launched);
    ASSERT_NE(alert, nullptr);
    EXPECT_FLOAT_EQ(alert->width(), width);
    const engine::Rect box = alert->boundsIn(nullptr);
    const auto& stage = launched.app.engine().stage();
    // An odd width cannot be centred on whole pixels: 921 in 1024 leaves 51.5 on each side, hence
    // the tolerance of 1.
    EXPECT_NEAR(box.x + box.width / 2, stage.stageWidth() / 2.f, 1);
    EXPECT_NEAR(box.y + box.height / 2, stage.stageHeight() / 2.f, 1);
    EXPECT_EQ(alert->titleLabel().text(), "No network connection detected");
    EXPECT_EQ(alert->titleLabel().textFormat()->family, vlback::Assets::getInstance().HelveticaLight);
    // 24 at scale 1, and 14.4 cut to 14 at scale 0.6.
    EXPECT_EQ(alert->bodyLabel().textFormat()->size, static_cast<int>(24 * Main::SCALE));
    EXPECT_TRUE(alert->closeButton().hasStyleName("close_button"));
    // The platform is advanced once more after the press, and only then must the alert be gone
    // from the stage.
    alert->closeButton().onTriggered();
    launched.fake.advance(16);
    EXPECT_EQ(shownAlert(launched), nullptr);
  }
}
