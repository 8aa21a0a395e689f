/*
 * Checks how screens and pop-ups come and go, and which of them receive touches. The navigator
 * tests register screen factories by identifier, show screens directly or by completing the
 * current one, and read a shared log of their creation and destruction. The pop-up tests count
 * taps on overlapping quads to see what a modal overlay stops, and compare positions before and
 * after the stage changes size. The last test joins both concerns: a tap leads to the removal of
 * the very screen it landed on.
 */
#include <vector>

#include "KitFixture.h"
#include "engine/TouchEvent.h"
#include "kit/Button.h"
#include "kit/List.h"
#include "kit/PopUpManager.h"
#include "kit/Screen.h"
#include "kit/ScreenNavigator.h"

using namespace kit;

namespace {

// Records its life in a shared log.
struct LoggingScreen : Screen {
  LoggingScreen(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {
    log_.push_back("made " + name_);
  }
  ~LoggingScreen() override { log_.push_back("destroyed " + name_); }
  void initialize() override { log_.push_back("initialised " + name_); }
  // A reference, written to even by the destructor, so the vector must outlive the screen.
  std::vector<std::string>& log_;
  std::string name_;
};

struct NavigatorFixture : KitFixture {
  std::vector<std::string> log;
  ScreenNavigator* nav = nullptr;
  // The screens log into `log`, which goes before the stage does.
  void TearDown() override {
    // Destroys the shown screen while `log` still exists. Members of this fixture are destroyed
    // before those of its base, where the stage lives.
    nav->clearScreen();
    KitFixture::TearDown();
  }
  void SetUp() override {
    auto n = std::make_unique<ScreenNavigator>();
    nav = n.get();
    stage.setRoot(std::move(n));
    for (const char* id : {"home", "list", "detail"}) {
      // Completion leads from "detail" to "list" to "home"; the empty target means that completing
      // "home" goes nowhere.
      const std::string target = std::string(id) == "detail" ? "list"
                                 : std::string(id) == "list" ? "home"
                                                             : "";
      // The factory runs at each showing, long after this loop. It copies the `id` pointer, which
      // stays valid because it points to a string literal.
      nav->addScreen(
          id, [this, id] { return std::make_unique<LoggingScreen>(log, id); }, target);
    }
  }
};

}  // namespace

// The old screen is destroyed before the new one is made, so at no time do two exist, and a
// pointer to the earlier screen, such as `home`, must not be used after the next showScreen().
TEST_F(NavigatorFixture, ShowingCreatesAFreshScreenAndDestroysTheOldOne) {
  Screen* home = nav->showScreen("home");
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(nav->activeScreenId(), "home");
  Screen* list = nav->showScreen("list");
  EXPECT_EQ(nav->activeScreen(), list);
  EXPECT_EQ(nav->numChildren(), 1u);
  EXPECT_EQ(log, (std::vector<std::string>{"made home", "initialised home", "destroyed home", "made list",
                                           "initialised list"}));
  log.clear();
  nav->showScreen("list");  // the same identifier again is a new instance
  EXPECT_EQ(log, (std::vector<std::string>{"destroyed list", "made list", "initialised list"}));
}

TEST_F(NavigatorFixture, CompletionShowsTheTargetAndAScreenWithoutOneStays) {
  nav->showScreen("detail");
  log.clear();
  // Completing destroys the screen it is called on, so the test asks the navigator for the active
  // screen again before the next step.
  nav->activeScreen()->complete();
  EXPECT_EQ(nav->activeScreenId(), "list");
  EXPECT_EQ(log.front(), "destroyed detail");
  nav->activeScreen()->complete();
  EXPECT_EQ(nav->activeScreenId(), "home");
  Screen* home = nav->activeScreen();
  home->complete();  // no completion target
  EXPECT_EQ(nav->activeScreen(), home);
}

TEST_F(NavigatorFixture, AnUnknownIdentifierKeepsTheShownScreen) {
  Screen* home = nav->showScreen("home");
  // The identifier is looked up before the shown screen is given up: a failed call returns null
  // and leaves `home` valid.
  EXPECT_EQ(nav->showScreen("nowhere"), nullptr);
  EXPECT_EQ(nav->activeScreen(), home);
  std::vector<std::string> changes;
  nav->onChange = [&](const std::string& id) { changes.push_back(id); };
  nav->showScreen("list");
  EXPECT_EQ(changes, (std::vector<std::string>{"list"}));
}

namespace {

// Counts a tap when a touch ends on it, so one begin and end pair adds one.
struct Tappable : engine::Quad {
  explicit Tappable(float w, float h) : Quad(w, h) {}
  int taps = 0;
  void onTouch(engine::TouchEvent& e) override {
    if (e.phase() == engine::TouchPhase::Ended) ++taps;
  }
};

}  // namespace

TEST_F(KitFixture, ModalOverlayBlocksTouchesBelowAndPopUpsStackInOrder) {
  auto& below = static_cast<Tappable&>(stage.setRoot(std::make_unique<Tappable>(320, 480)));
  PopUpManager& popUps = kit->popUps();
  // The two flags are modal and centred. Both are on by default, as the later call without them
  // shows; here both are off, so the quad stays at the origin.
  auto& loose = static_cast<Tappable&>(popUps.addPopUp(std::make_unique<Tappable>(100, 40), false, false));
  tap(50, 20);
  tap(300, 400);
  EXPECT_EQ(loose.taps, 1);
  EXPECT_EQ(below.taps, 1);  // a pop-up that is not modal leaves the rest touchable

  // Centred on the 320 x 480 stage: (320 - 100) / 2 = 110 and (480 - 50) / 2 = 215. Its overlay
  // also covers the earlier pop-up, so of the three taps that follow only the one at (160, 240)
  // counts, on the modal quad.
  auto& modal = static_cast<Tappable&>(popUps.addPopUp(std::make_unique<Tappable>(100, 50)));
  EXPECT_EQ(modal.x(), 110);
  EXPECT_EQ(modal.y(), 215);
  tap(300, 400);
  tap(50, 20);
  tap(160, 240);
  EXPECT_EQ(below.taps, 1);
  EXPECT_EQ(loose.taps, 1);
  EXPECT_EQ(modal.taps, 1);
  EXPECT_TRUE(popUps.isTopLevelPopUp(modal));
  EXPECT_FALSE(popUps.isTopLevelPopUp(loose));
  EXPECT_EQ(popUps.popUpAt(0), &loose);
  EXPECT_EQ(popUps.popUpAt(1), &modal);

  // Removal hands ownership back. Keeping it in `taken` holds the object alive, so `modal` can be
  // passed again below, where it is no longer a pop-up and the result is null.
  auto taken = popUps.removePopUp(modal);
  ASSERT_EQ(taken.get(), &modal);
  EXPECT_EQ(popUps.layer().numChildren(), 1u);  // its overlay went with it
  tap(300, 400);
  EXPECT_EQ(below.taps, 2);
  EXPECT_EQ(popUps.removePopUp(modal), nullptr);
}

TEST_F(KitFixture, AfterTheStageResizesOverlaysCoverItAndCentredPopUpsRecentre) {
  auto& centred = kit->popUps().addPopUp(std::make_unique<engine::Quad>(100.f, 50.f));
  auto& placed = kit->popUps().addPopUp(std::make_unique<engine::Quad>(10.f, 10.f), true, false);
  placed.setPosition(5, 5);
  stage.setStageSize(480, 320);
  // The kit is told after the stage has its new size, as overlays and centres are worked out from
  // it: (480 - 100) / 2 = 190 and (320 - 50) / 2 = 135. A pop-up added without centring keeps its
  // own position.
  kit->stageResized();
  EXPECT_EQ(centred.x(), 190);
  EXPECT_EQ(centred.y(), 135);
  EXPECT_EQ(placed.x(), 5);
  const engine::DisplayObject* overlay = kit->popUps().overlayFor(placed);
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->width(), 480);
  EXPECT_EQ(overlay->height(), 320);
}

TEST_F(KitFixture, TheThemeSuppliesTheOverlayAndItCoversTheStage) {
  kit->theme().popUpOverlayFactory = [] {
    return std::make_unique<engine::Quad>(10.f, 10.f, engine::Color::fromRgb(0xFFFFFF, 204));
  };
  kit->popUps().addPopUp(std::make_unique<engine::Quad>(10.f, 10.f));
  // The overlay is the layer's first child, beneath its pop-up. The factory's 10 x 10 does not
  // matter, since the overlay is stretched to the stage; its colour is kept.
  const auto& overlay = static_cast<const engine::Quad&>(kit->popUps().layer().childAt(0));
  EXPECT_EQ(overlay.color(), engine::Color::fromRgb(0xFFFFFF, 204));
  EXPECT_EQ(overlay.width(), 320);
  EXPECT_EQ(overlay.height(), 480);
}

namespace {

// A screen whose back button completes it and whose list opens another screen: both
// dispose of the control that was tapped while its touch is being handled.
struct ListScreen : Screen {
  ScreenNavigator* nav = nullptr;
  void initialize() override {
    auto back = std::make_unique<Button>("Back");
    // Completing destroys the screen, and with it this button and the closure being run, so
    // nothing may use `this` after the call.
    back->onTriggered = [this] { complete(); };
    addChild(std::move(back)).setPosition(0, 0);
    auto list = std::make_unique<List>();
    list->setItems({std::string("one"), std::string("two")});
    list->setSize(320, 200);
    list->onChange = [this] { owner()->showScreen("home"); };
    addChild(std::move(list)).setPosition(0, 100);
  }
};

}  // namespace

TEST_F(NavigatorFixture, ATappedControlMayCloseItsOwnScreen) {
  nav->addScreen(
      "tapped", [] { return std::make_unique<ListScreen>(); }, "list");
  nav->showScreen("tapped");
  // Gives the button and the rows their sizes before the tap looks for them. The list starts at y
  // = 100, so a touch at 110 lands on its first row.
  nav->activeScreen()->validate();
  tap(10, 10);
  EXPECT_EQ(nav->activeScreenId(), "list");
  nav->showScreen("tapped");
  nav->activeScreen()->validate();
  tap(10, 110);
  EXPECT_EQ(nav->activeScreenId(), "home");
}
