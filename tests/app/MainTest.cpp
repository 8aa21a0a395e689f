/*
 * Runs the real application root on a fake device whose clock, frames, notifications and back key
 * the tests move by hand, and reads the results from the records that the fakes keep.
 * launchAndBuild() stops once the interface exists, before a screen is shown;
 * launchToFirstScreen() goes on until one is. From there the tests switch screens through the
 * navigator and change the model that the screens and menu consult. Main::inst, Main::SCALE and
 * the model are shared by the process, so each test or profile makes its own LaunchedApp, and
 * ending the application must reset them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "app/AppFixture.h"
#include "app/AppLifetime.h"
#include "app/Assets.h"
#include "app/LegacyEscape.h"
#include "app/Model.h"
#include "app/ProfileLayouts.h"
#include "app/ScreenTable.h"
#include "app/screens/VLScreen.h"
#include "app/utils/LocalNotification.h"
#include "app/utils/LocalStorage.h"
#include "engine/ConcreteTexture.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Renderer.h"
#include "engine/SdlRenderBackend.h"
#include "engine/SoftwareRenderBackend.h"
#include "engine/TextureAtlas.h"

using platform::AnalyticsCall;
using platform::AspectRatio;
using vlback::Main;

// Every profile through the real root on its device runtime: the turn is asked of the
// device and answered before the interface is built with the turned sizes.
TEST(MainLaunch, EveryProfileDecidesPlatformLayoutAndScale) {
  // Ties the table of expectations to the device profiles: a profile added without a row here
  // fails at once instead of going untested.
  ASSERT_EQ(profileLayouts().size(), host::DeviceProfiles::all().size());
  for (const ProfileLayout& e : profileLayouts()) {
    SCOPED_TRACE(e.profile);
    LaunchedApp launched(e.profile);
    launched.launchAndBuild();
    const Main& main = launched.main();
    EXPECT_EQ(main.platform, e.platform);
    EXPECT_EQ(main.getPlatform(), e.platform);
    EXPECT_EQ(main.onDesktop, e.onDesktop);
    EXPECT_EQ(main.isOnTablet, e.tablet);
    EXPECT_EQ(main.wid, e.wid);
    EXPECT_EQ(main.hei, e.hei);
    EXPECT_DOUBLE_EQ(Main::SCALE, e.scale);
    const auto& requests = launched.fake.device.aspectRatioRequests();
    // A profile that needs a turn must ask for it exactly once, and the others must not ask at
    // all.
    if (e.turn) {
      EXPECT_EQ(requests, std::vector<AspectRatio>{*e.turn});
    } else {
      EXPECT_TRUE(requests.empty());
    }
    // Automatic turning is left on everywhere but on iOS. Wrapping "ios" in a std::string makes
    // this a comparison of text even if the table holds plain character pointers.
    EXPECT_EQ(launched.fake.device.autoOrients(), e.platform != std::string("ios"));
    EXPECT_EQ(vlback::AppLifetime::current().root.platform, e.platform);
    // The engine's stage follows the turned device.
    EXPECT_EQ(launched.app.engine().stage().stageWidth(), launched.fake.device.stageSize().width);
  }
}

TEST(MainLaunch, StartsAnalyticsThenRecordsTheLaunch) {
  LaunchedApp launched("iphone5");
  launched.launchAndBuild();
  const auto& calls = launched.fake.analytics.calls();
  // Stops here when calls are missing, as the indexing below would read past the end. The order
  // matters: the tracker is created before the first screen view is sent to it.
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[0], AnalyticsCall::create(std::string(vlback::settings::ANALYTICS_ID)));
  EXPECT_EQ(calls[1], AnalyticsCall::screenView("APP_STARTED"));
}

TEST(MainLaunch, FirstScreenComesExactly150msAfterTheInterfaceIsBuilt) {
  for (const char* profile : {"iphone5", "ipad"}) {
    SCOPED_TRACE(profile);
    LaunchedApp launched(profile);
    launched.launchAndBuild();
    // 149 ms and then one more pin the delay from both sides: a screen at 149 would be early, and
    // none at 150 would be late.
    launched.fake.advance(149);
    EXPECT_EQ(launched.main().nav->activeScreen(), nullptr);
    launched.fake.advance(1);
    EXPECT_EQ(launched.shown(), "start");
  }
}

// Facts about the screen table, rather than a copy of it: twenty-four screens, each id
// once, the start and home screens completing nowhere, and every other screen's chain of
// completions ending at home without a loop. Each completes, shown, onto its target.
TEST(MainNavigation, EveryScreenIsRegisteredOnceAndItsCompletionsLeadHome) {
  const auto& entries = vlback::ScreenTable::entries();
  const std::string start(vlback::Main::START), home(vlback::Main::HOME);
  std::map<std::string, std::string> targets;
  for (const auto& entry : entries) {
    // emplace leaves an existing key alone and returns false, which is how an id listed twice is
    // noticed.
    EXPECT_TRUE(targets.emplace(entry.id, entry.completionTarget).second) << entry.id << " twice";
  }
  // Counted before the lookups below, since operator[] on a map adds a missing key and would
  // change the size.
  EXPECT_EQ(targets.size(), 24u);
  EXPECT_EQ(entries.front().id, start);
  EXPECT_EQ(targets[start], "");
  EXPECT_EQ(targets[home], "");
  for (const auto& [id, target] : targets) {
    SCOPED_TRACE(id);
    if (id == start || id == home) continue;
    // Follows the completions from this screen until home. A walk that takes as many steps as
    // there are screens must have passed one twice, so the step limit detects a loop. A chain that
    // runs into the start screen fails too, because its empty target is no registered id.
    std::string at = id;
    for (std::size_t steps = 0; at != home; ++steps) {
      ASSERT_LT(steps, targets.size()) << "completions loop";
      ASSERT_TRUE(targets.contains(targets.at(at))) << at << " completes onto an unregistered screen";
      at = targets.at(at);
    }
  }

  LaunchedApp launched("iphone5");
  launched.launchToFirstScreen();
  kit::ScreenNavigator& nav = *launched.main().nav;
  for (const auto& [id, target] : targets) {
    SCOPED_TRACE(id);
    ASSERT_NE(nav.showScreen(id), nullptr);
    launched.fake.advance(16);
    EXPECT_EQ(nav.activeScreenId(), id);
    // Completing switches screens at once, with no time passing before the check. A screen without
    // a target, start or home, stays where it is.
    nav.activeScreen()->complete();
    EXPECT_EQ(nav.activeScreenId(), target.empty() ? id : target);
  }
}

// The frames' fixed titles, labels and sections are FrameTableTest's; these two follow
// what the model holds when the screen is made.
TEST(MainNavigation, TheExerciseTitleAndTheResultsBackLabelFollowTheModel) {
  LaunchedApp launched("iphone5");
  launched.launchToFirstScreen();
  kit::ScreenNavigator& nav = *launched.main().nav;
  // The exercise screen is titled with the selected exercise; the results screen leads
  // back once the dashboard has been its way in.
  launched.main().model->selectedExerciseVO = launched.main().model->exercisesDict_arr.at("ArmSwings");
  auto* exercise = dynamic_cast<vlback::VLScreen*>(nav.showScreen("exercise"));
  EXPECT_EQ(exercise->titleText(), launched.main().model->selectedExerciseVO->name);
  launched.main().model->practitionerBack2Link = "dashboard";
  EXPECT_EQ(dynamic_cast<vlback::VLScreen*>(nav.showScreen("practitioner"))->backLabel(), "Back");
}

TEST(MainNavigation, BackButtonsFollowTheirRunTimeTargets) {
  LaunchedApp launched("iphone5");
  launched.launchToFirstScreen();
  kit::ScreenNavigator& nav = *launched.main().nav;
  vlback::Model& model = *launched.main().model;
  // Shows a screen, presses its back button and returns the id of the screen that is then active.
  // The model's back targets persist between calls, so the default of a screen has to be checked
  // before its field is set.
  auto back = [&](const char* id) {
    dynamic_cast<vlback::VLScreen*>(nav.showScreen(id))->onBackButton();
    return nav.activeScreenId();
  };
  EXPECT_EQ(back("exercise"), "exercises");
  model.exScreenBackTo = "prevention_office";
  EXPECT_EQ(back("exercise"), "prevention_office");
  // Never set: the table's own target.
  EXPECT_EQ(back("painLevels"), "painLocator");
  model.painLevelBackScreen = "dashboard";
  EXPECT_EQ(back("painLevels"), "dashboard");
  model.communityBack2Link = "dashboard";
  EXPECT_EQ(back("community"), "dashboard");
  model.practitionerBack2Link = "dashboard";
  EXPECT_EQ(back("practitioner"), "dashboard");
  EXPECT_EQ(back("glossary_term"), "glossary");
}

TEST(MainNavigation, DeferredStartRecordsThePageViewAlsoForAReplacedScreen) {
  LaunchedApp launched("iphone5");
  launched.launchToFirstScreen();
  kit::ScreenNavigator& nav = *launched.main().nav;
  launched.main().model->selectedExerciseVO = launched.main().model->exercisesDict_arr.at("ArmSwings");
  // Drops the calls made during the launch, so the checks below can compare the complete record.
  launched.fake.analytics.clear();
  nav.showScreen("exercise");
  launched.fake.advance(100);
  nav.showScreen("legal");
  // The page view comes 300 ms after its screen is shown. The exercise screen appears at 0 and is
  // replaced at 100, so at 100 + 199 = 299 nothing is recorded yet.
  launched.fake.advance(199);
  EXPECT_TRUE(launched.fake.analytics.calls().empty());
  // At 300 the exercise's view is recorded although the screen was replaced 200 ms earlier.
  launched.fake.advance(1);
  EXPECT_EQ(launched.fake.analytics.calls(),
            std::vector<AnalyticsCall>{AnalyticsCall::screenView("exercise_ArmSwings")});
  // The legal screen was shown at 100, so its own view is due at 400.
  launched.fake.advance(100);
  EXPECT_EQ(launched.fake.analytics.calls().back(), AnalyticsCall::screenView("legal"));
}

TEST(MainNavigation, MenuRedirectsThePainLocatorOnceLocationsAreHeld) {
  LaunchedApp launched("iphone5");
  launched.launchToFirstScreen();
  EXPECT_EQ(launched.main().menuTarget("painLocator"), "painLocator");
  // An empty list is enough for the redirect: what counts is that the locations have been set, not
  // how many there are.
  launched.main().model->painLocations_arr = std::vector<std::string>{};
  EXPECT_EQ(launched.main().menuTarget("painLocator"), "dashboard");
  EXPECT_EQ(launched.main().menuTarget("exercises"), "exercises");
}

TEST(MainReminders, LaunchFromAReminderOpensItsExerciseAndIgnoresLaterSelections) {
  LaunchedApp launched("iphone5");
  // The hook delivers the selection during the launch, before a first screen is up, so the
  // exercise takes the place of the start screen.
  launched.app.onLauncherReady = [&] { launched.fake.notifications.select(7, "ArmSwings"); };
  launched.launchToFirstScreen();
  EXPECT_EQ(launched.shown(), "exercise");
  EXPECT_EQ(launched.main().model->selectedExerciseVO->animID, "ArmSwings");
  launched.main().nav->showScreen("home");
  // After a launch from a reminder, a further selection must not pull the user away from the
  // current screen. The next test launches without one, and there a selection while running does
  // open its exercise.
  launched.fake.notifications.select(8, "BackArch");
  EXPECT_EQ(launched.shown(), "home");
}

TEST(MainReminders, SelectingAReminderWhileRunningOpensItsExercise) {
  LaunchedApp launched("android-small");
  launched.launchToFirstScreen();
  EXPECT_EQ(launched.shown(), "start");
  launched.main().nav->showScreen("glossary");
  launched.fake.notifications.select(3, "BackArch");
  EXPECT_EQ(launched.shown(), "exercise");
  EXPECT_EQ(launched.main().model->selectedExerciseVO->animID, "BackArch");
  // A reminder of an exercise that is no longer in the catalogue changes nothing.
  launched.main().nav->showScreen("legal");
  launched.fake.notifications.select(4, "NoSuchExercise");
  EXPECT_EQ(launched.shown(), "legal");
}

TEST(MainReminders, AReminderOfAnUnknownExerciseAtLaunchShowsTheStartScreen) {
  LaunchedApp launched("iphone5");
  // The exercise is not in the catalogue, so the launch must fall back to its usual first screen
  // instead of an exercise screen with nothing selected.
  launched.app.onLauncherReady = [&] { launched.fake.notifications.select(7, "Gone"); };
  launched.launchToFirstScreen();
  EXPECT_EQ(launched.shown(), "start");
}

TEST(MainShare, TwitterAndFacebookOpenTheirAddressesAndRecordHomeEvents) {
  LaunchedApp launched("iphone5");
  launched.launchToFirstScreen();
  launched.fake.analytics.clear();
  launched.main().openTwitterShare();
  launched.main().openFacebookShare();
  const std::string text = "Check out this great free back care app from " +
                           std::string(vlback::settings::SHARE_HANDLE) + " " +
                           std::string(vlback::settings::SHARE_SHORT_LINK);
  ASSERT_EQ(launched.fake.urls.opened().size(), 2u);
  // The literal pins the escaped form exactly: spaces and the colon are escaped, while "@" and "/"
  // stay. The check after it builds the same address from the settings, so the two have to be
  // changed together.
  EXPECT_EQ(
      launched.fake.urls.opened()[0],
      "https://twitter.com/intent/tweet?text=Check%20out%20this%20great%20free%20back%20care%20app%20from%20"
      "@VelmoraHealth%20https%3A//vlm.ra/backcare");
  EXPECT_EQ(launched.fake.urls.opened()[0], std::string(vlback::settings::TWITTER_INTENT_URL) +
                                                "?text=" + vlback::LegacyEscape::escape(text));
  EXPECT_EQ(launched.fake.urls.opened()[1], "https://www.velmora.co.uk/facebook-share");
  EXPECT_EQ(launched.fake.analytics.calls(),
            (std::vector<AnalyticsCall>{AnalyticsCall::event("home", "twitter_btn_pressed"),
                                        AnalyticsCall::event("home", "fb_btn_pressed")}));
}

TEST(MainQuit, TheBackKeyEndsTheApplicationOnAndroidOnly) {
  {
    LaunchedApp launched("android-phone");
    launched.app.onLauncherReady = [] {};
    launched.launchToFirstScreen();
    launched.fake.device.pressBack();
    // The exit code must be both set and zero; in the iOS case below, no code at all means that
    // the application was never asked to end.
    EXPECT_EQ(launched.fake.device.exitCode(), 0);
  }
  {
    LaunchedApp launched("iphone5");
    launched.launchToFirstScreen();
    launched.fake.device.pressBack();
    EXPECT_FALSE(launched.fake.device.exitCode().has_value());
  }
}

TEST(MainRelaunch, EndingTearsEverythingDownAndARelaunchStartsAfresh) {
  LaunchedApp launched("ipad");
  launched.launchToFirstScreen();
  launched.main().nav->showScreen("dashboard");
  EXPECT_GT(vlback::AppLifetime::current().count(), 0u);
  launched.app.end();
  // These are statics that outlive the application object, so a value left behind would leak into
  // the next launch. The scale has to return to 1 before the relaunch works out 0.6 again.
  EXPECT_FALSE(vlback::AppLifetime::exists());
  EXPECT_EQ(Main::inst, nullptr);
  EXPECT_DOUBLE_EQ(Main::SCALE, 1);
  launched.launchAndBuild();
  // The device is in landscape now: no second turn is asked.
  EXPECT_EQ(launched.fake.device.aspectRatioRequests().size(), 1u);
  EXPECT_DOUBLE_EQ(Main::SCALE, 0.6);
  launched.fake.advance(150);
  EXPECT_EQ(launched.shown(), "start");
}

TEST(MainLauncher, ShowsTheIosLaunchImageForOneFrameThenTheRootWhichElseComesFirst) {
  auto hasImage = [](const engine::Stage& stage) {
    for (std::size_t i = 0; i < stage.numChildren(); ++i) {
      if (dynamic_cast<const engine::Image*>(&stage.childAt(i))) return true;
    }
    return false;
  };
  for (const auto& [profile, shown] : {std::pair{"iphone5", true}, std::pair{"android-phone", false}}) {
    SCOPED_TRACE(profile);
    LaunchedApp launched(profile);
    launched.fake.device.setApplicationDirectory(std::string(VL_BINARY_DIR) + "/bin");
    ASSERT_TRUE(launched.app.launch().ok());
    EXPECT_EQ(hasImage(launched.app.engine().stage()), shown);
    EXPECT_EQ(launched.app.root(), nullptr);
    // With a launch image, this frame draws the image and the root is made afterwards, so the
    // image is visible while the interface loads.
    launched.fake.runFrame();
    EXPECT_EQ(launched.app.engine().renderer().framesDrawn(), 1u);
    // With no launch image to show, the first frame already shows the root.
    EXPECT_EQ(launched.app.root() != nullptr, !shown);
    // Moves no time forward but lets the pending work run: the root now exists and the image has
    // been taken off the stage.
    launched.fake.advance(0);
    EXPECT_NE(launched.app.root(), nullptr);
    EXPECT_FALSE(hasImage(launched.app.engine().stage()));
  }
}

// In software the atlases are never copied whole: the first screen's regions are copied
// as they are drawn, and a first launch's disclaimer, which shows no icon, copies nothing
// of the icon atlas, while the accepted start screen copies its icons.
TEST(MainLauncher, TheFirstScreenCopiesOnlyTheAtlasRegionsItDraws) {
  LaunchedApp launched("iphone5");
  for (const bool accepted : {false, true}) {
    SCOPED_TRACE(accepted ? "disclaimer accepted" : "first launch");
    // Both passes use one LaunchedApp, so the order matters: the first launches with the
    // disclaimer unseen, the second stores the acceptance and relaunches.
    if (accepted) vlback::LocalStorage::getInstance().setDisclaimerSeen();
    ASSERT_TRUE((accepted ? launched.app.relaunch() : launched.app.launch()).ok());
    // Gives the load up to four rounds without moving the clock, stopping once the root is built,
    // so the first screen's delay still has its full length to run below.
    for (int i = 0; i < 4 && !(launched.app.root() && launched.app.root()->built()); ++i)
      launched.fake.advance(0);
    launched.fake.runFrame();
    launched.fake.advance(vlback::Main::FIRST_SCREEN_DELAY_MS);
    EXPECT_EQ(launched.shown(), "start");
    // Casting to a reference throws if the backend is a different one, so the counts below cannot
    // be read from a renderer that does not keep them.
    auto& software = dynamic_cast<engine::SoftwareRenderBackend&>(launched.app.engine().renderer().backend());
    const vlback::Assets& theme = vlback::Assets::getInstance();
    for (const auto* atlas : {&theme.gfx_textureAtlas, &theme.icons_textureAtlas})
      EXPECT_EQ(software.uploads((*atlas)->image().root()), 0u);
    const std::size_t regions = theme.gfx_textureAtlas->names().size();
    const std::size_t copied = software.partCopies(theme.gfx_textureAtlas->image().root());
    EXPECT_GT(copied, 0u);
    // The bound follows the size of the atlas: with 100 regions, fewer than 25 may have been
    // copied.
    EXPECT_LT(copied, regions / 4);
    // Compares two truths, so it demands no copies on the first launch as well as some after
    // acceptance.
    EXPECT_EQ(software.partCopies(theme.icons_textureAtlas->image().root()) > 0, accepted);
  }
}

TEST(MainLauncher, DeactivationStopsTheEngineUntilTheNextActivation) {
  LaunchedApp launched("android-small");
  launched.launchToFirstScreen();
  engine::Engine& engine = launched.app.engine();
  EXPECT_TRUE(engine.running());
  launched.fake.device.deactivate();
  EXPECT_FALSE(engine.running());
  launched.fake.device.activate();
  EXPECT_TRUE(engine.running());
  // A turn or resize of the native stage reaches the engine's stage on the next frame.
  launched.fake.device.resize({800, 480});
  // The resize by itself changes just the native stage; the engine takes the new size over when it
  // runs a frame, so the check needs one.
  launched.fake.runFrame();
  EXPECT_EQ(engine.stage().stageWidth(), 800);
  EXPECT_EQ(engine.stage().stageHeight(), 480);
}
