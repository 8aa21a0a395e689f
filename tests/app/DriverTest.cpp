/*
 * Checks the driver that runs the application on fake services from text commands: how it prints
 * the display tree, reads its options, carries out commands and scripts, and restarts. Most tests
 * launch through driverFor, move time on with wait, then look at the application or at what a
 * command printed. Commands that should succeed go through output, which records a failure; those
 * meant to fail are run on the driver directly. Each test's driver is a local, so its application
 * ends before the next test launches another.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/AppLifetime.h"
#include "app/Assets.h"
#include "app/Main.h"
#include "app/Model.h"
#include "app/utils/GeoLoc.h"
#include "app/utils/LocalStorage.h"
#include "app/utils/Network.h"
#include "engine/Bitmap.h"
#include "engine/Image.h"
#include "engine/Quad.h"
#include "engine/Scale3Image.h"
#include "engine/Scale9Image.h"
#include "engine/Stage.h"
#include "engine/TextureAtlas.h"
#include "engine/TiledImage.h"
#include "engine/text/FontRegistry.h"
#include "engine/text/TextField.h"
#include "host/Application.h"
#include "host/DisplayInspector.h"
#include "host/DriveOptions.h"
#include "host/Driver.h"
#include "kit/ScreenNavigator.h"
#include "platform/Services.h"
#include "platform/TimerQueue.h"
#include "platform/testing/FakePlatform.h"

using host::DisplayInspector;
using host::DriveOptions;
using host::Driver;
using vlback::Model;

namespace {

// Returns with the application launched but no time passed since, which is why the tests begin
// with a wait before they look for a screen.
std::unique_ptr<Driver> driverFor(std::vector<std::string> args) {
  auto options = DriveOptions::parse(args);
  EXPECT_TRUE(options.ok()) << (options.ok() ? "" : options.error());
  auto driver = Driver::create(std::move(options).value());
  EXPECT_TRUE(driver.ok());
  auto made = std::move(driver).value();
  EXPECT_TRUE(made->launch().ok());
  return made;
}

// A command that fails is recorded with its line and error, and the test goes on with whatever was
// printed.
std::string output(Driver& driver, const std::string& line) {
  std::ostringstream out;
  const platform::Status done = driver.run(line, out);
  EXPECT_TRUE(done.ok()) << line << ": " << (done.ok() ? "" : done.error());
  return out.str();
}

}  // namespace

TEST(DisplayInspectorTree, OneObjectALineWithStageCoordinatesAndQuotedTexts) {
  engine::Stage stage(320, 480);
  auto& box = stage.addChild(std::make_unique<engine::DisplayObjectContainer>());
  box.setName("box");
  box.setPosition(10.4f, 20.6f);
  auto& quad = box.addChild(std::make_unique<engine::Quad>(100, 50));
  // Halves the 100 by 50 quad to the 50 by 25 expected below. The box has no size of its own and
  // takes its width and height from this child.
  quad.setScale(0.5f);
  auto& hidden = stage.addChild(std::make_unique<engine::DisplayObjectContainer>());
  hidden.setVisible(false);
  engine::FontRegistry fonts;
  auto& field =
      hidden.addChild(std::make_unique<engine::TextField>(fonts, engine::makeTextFormat("Sans", 12, 0)));
  // The quotes and the line break must come out escaped: a raw break would split the object over
  // two lines and give six in place of five.
  field.setText("say \"hi\"\nthere");

  std::ostringstream out;
  DisplayInspector().writeTree(stage, out);
  std::istringstream lines(out.str());
  std::vector<std::string> got;
  for (std::string line; std::getline(lines, line);) got.push_back(line);
  ASSERT_EQ(got.size(), 5u);
  EXPECT_EQ(got[0], "Stage name=- text=\"\" tex=- x=0 y=0 w=320 h=480");
  // Positions are rounded to the nearest whole number, not cut off: 10.4 gives 10 and 20.6 gives
  // 21.
  EXPECT_EQ(got[1], "  DisplayObjectContainer name=box text=\"\" tex=- x=10 y=21 w=50 h=25");
  EXPECT_EQ(got[2], "    Quad name=- text=\"\" tex=- x=10 y=21 w=50 h=25");
  // Only the start and the end of this line are checked, since the numbers between depend on how
  // the text inside is measured.
  EXPECT_EQ(got[3].substr(0, 28), "  DisplayObjectContainer nam");
  EXPECT_TRUE(got[3].ends_with(" hidden"));
  EXPECT_EQ(got[4].rfind("    TextField name=- text=\"say \\\"hi\\\"\\nthere\" tex=- ", 0), 0u) << got[4];
  // The field was never hidden itself; the mark comes from its parent.
  EXPECT_TRUE(got[4].ends_with(" hidden"));
}

// Skins are sliced and header strips tiled; `tree` and `tap-tex` name their region too.
TEST(DisplayInspectorRegions, PlainSlicedAndTiledImagesNameTheirAtlasRegion) {
  // Two regions of 8 by 8 lie side by side and fill the 16 by 8 bitmap.
  const char* xml =
      "<TextureAtlas imagePath='t.png'>"
      "<SubTexture name='plain' x='0' y='0' width='8' height='8'/>"
      "<SubTexture name='skin' x='8' y='0' width='8' height='8'/>"
      "</TextureAtlas>";
  auto atlas = engine::TextureAtlas::create(engine::Texture::fromBitmap(engine::Bitmap(16, 8)), xml);
  ASSERT_TRUE(atlas.ok()) << atlas.error();
  DisplayInspector inspector;
  inspector.indexAtlas(atlas.value());
  const engine::Texture* plain = atlas.value().texture("plain");
  const engine::Texture* skin = atlas.value().texture("skin");
  EXPECT_EQ(inspector.regionOf(engine::Image(plain)), "plain");
  EXPECT_EQ(inspector.regionOf(engine::Scale9Image(skin, {2, 2, 4, 4})), "skin");
  EXPECT_EQ(inspector.regionOf(engine::Scale3Image(skin, 2, 4)), "skin");
  EXPECT_EQ(inspector.regionOf(engine::TiledImage(plain, 40, 8)), "plain");
  // A quad shows no region, which gives an empty name and not an error.
  EXPECT_EQ(inspector.regionOf(engine::Quad(4, 4)), "");
}

TEST(DriveOptionsParse, ReadsEveryOptionAndRefusesWhatItCannotUse) {
  auto options = DriveOptions::parse({"--device", "ipad", "--offline", "--location", "51.5,-0.12",
                                      "--launch-notification", "4", "ArmSwings", "--script", "a.drive"});
  ASSERT_TRUE(options.ok());
  EXPECT_EQ(options.value().profile.name, "ipad");
  EXPECT_TRUE(options.value().offline);
  EXPECT_EQ(options.value().profile.location, platform::DeviceProfile::Location::Position);
  EXPECT_DOUBLE_EQ(options.value().profile.position.longitude, -0.12);
  EXPECT_EQ(options.value().launchNotification->payload, "ArmSwings");
  EXPECT_EQ(options.value().script->string(), "a.drive");
  // With no arguments at all the parse succeeds and picks the desktop profile.
  EXPECT_EQ(DriveOptions::parse({}).value().profile.name, "desktop");

  // In turn: an unknown device, a missing value, one argument where two are needed, an id that is
  // no number, a location that is no pair, a latitude beyond 90, and an unknown option.
  for (const std::vector<std::string>& bad :
       std::vector<std::vector<std::string>>{{"--device", "nokia"},
                                             {"--device"},
                                             {"--launch-notification", "4"},
                                             {"--launch-notification", "four", "ArmSwings"},
                                             {"--location", "north"},
                                             {"--location", "91,0"},
                                             {"--speed"}}) {
    EXPECT_FALSE(DriveOptions::parse(bad).ok()) << bad[0];
  }
}

TEST(DriveOptionsParse, LocalTimesAreReadInTheZoneAndImpossibleOnesRefused) {
  auto driver = Driver::create(
      DriveOptions::parse({"--tz", "Europe/London", "--clock", "2026-06-01T09:30:00"}).value());
  ASSERT_TRUE(driver.ok());
  EXPECT_EQ(driver.value()->fake().clock.wallMs(), 1780302600000);  // 08:30 UTC, summer time
  // February 2026 has 28 days; the date is refused and not carried over into March.
  EXPECT_FALSE(host::parseLocalTime("2026-02-31T10:00:00").ok());
  // The call names no zone. The time is missing under Europe/London, which the driver above was
  // created with: that night the clocks go from 01:00 straight to 02:00.
  EXPECT_FALSE(host::parseLocalTime("2026-03-29T01:30:00").ok());  // skipped by the change to summer time
  // Refused for want of the T and the seconds.
  EXPECT_FALSE(host::parseLocalTime("2026-06-01 09:30").ok());
  // An unknown zone gets through the option parser, whose value is taken here, and is refused only
  // when the driver is created.
  EXPECT_FALSE(Driver::create(DriveOptions::parse({"--tz", "Mars/Olympus"}).value()).ok());
  EXPECT_FALSE(Driver::create(DriveOptions::parse({"--tz", "../../etc/passwd"}).value()).ok());
}

TEST(DriverCommands, DrivesTheApplicationAndReportsWhatItSaw) {
  auto driver = driverFor({"--device", "iphone5"});
  output(*driver, "# a comment, then a blank line");
  output(*driver, "");
  output(*driver, "wait 150");
  // Six spaces at two a level put the start screen three levels below the stage.
  EXPECT_NE(output(*driver, "tree").find("\n      Start name=- "), std::string::npos);
  output(*driver, "show legal");
  output(*driver, "wait 300");
  // Compared as a whole, so a page or event tracked once too often fails the test as surely as a
  // missing one.
  EXPECT_EQ(output(*driver, "analytics"),
            "page APP_STARTED\nevent disclaimer|displayed||-1\npage start\npage legal\n");
  EXPECT_EQ(output(*driver, "requests"),
            "GET https://services.velmora.co.uk/backcare/cached/notification.json\n");
  EXPECT_NE(output(*driver, "store").find("notifications_dict=["), std::string::npos);
  EXPECT_NE(output(*driver, "log").find("[debug] Network: online yes"), std::string::npos);

  std::ostringstream ignored;
  EXPECT_FALSE(driver->run("show nowhere", ignored).ok());
  EXPECT_FALSE(driver->run("wait soon", ignored).ok());
  EXPECT_FALSE(driver->run("key f13", ignored).ok());
  EXPECT_FALSE(driver->run("tap Nothing shows this", ignored).ok());
  EXPECT_FALSE(driver->run("expect-text Nothing shows this", ignored).ok());
  EXPECT_TRUE(driver->run("expect-no-text Nothing shows this", ignored).ok());
}

TEST(DriverCommands, RestartRelaunchesOnTheSameStore) {
  auto driver = driverFor({"--device", "android-small"});
  output(*driver, "wait 150");
  driver->app().root()->model->turnOffTipOfTheDay();
  output(*driver, "restart");
  output(*driver, "wait 150");
  ASSERT_NE(driver->app().root(), nullptr);
  EXPECT_FALSE(driver->app().root()->model->showTips);
  EXPECT_EQ(driver->app().root()->nav->activeScreenId(), "start");
  // The record covers both launches, one line of the literal for each, because it outlives the
  // application that a restart replaces.
  EXPECT_EQ(output(*driver, "analytics"),
            "page APP_STARTED\nevent disclaimer|displayed||-1\npage start\n"
            "page APP_STARTED\nevent disclaimer|displayed||-1\npage start\n");
}

// A restart ends every object of the first run (its callbacks and timers go with them)
// and builds the next from nothing but the store.
TEST(DriverCommands, ARestartBuildsEverythingAfreshAndReadsOnlyTheStore) {
  auto driver = driverFor({"--device", "iphone5"});
  output(*driver, "wait 150");
  Model& first = *driver->app().root()->model;
  first.recordPainLevel(3);
  first.exerciseViewListMode = false;  // held in memory only
  // Each callback below captures a copy, so the use count tells whether any of them is still
  // alive.
  const auto token = std::make_shared<int>(0);
  int fired = 0;
  first.onAnoucementAvailable = [token] {};
  first.geoLoc->onLatLonReceived = [token] {};
  first.network->onOnlineStatusChange = [token] {};
  // Handed to the application's lifetime and not held here, so that ending the run is what must
  // cancel the timer.
  vlback::AppLifetime::current().keep(
      platform::Services::current().timers->once(1000, [token, &fired] { ++fired; }));
  // Shown, then ended before its deferred start: that start must not outlive the run.
  output(*driver, "show legal");
  // Shows that the callbacks do hold copies; otherwise the count of 1 after the restart would
  // prove nothing.
  ASSERT_GT(token.use_count(), 1);

  output(*driver, "restart");
  // Just the test's own copy is left, so the three callbacks and the timer's have all been
  // destroyed.
  EXPECT_EQ(token.use_count(), 1);
  // Goes past the 1000 the timer was set for, so a timer that had outlived the restart would have
  // fired by now.
  output(*driver, "wait 1500");
  EXPECT_EQ(fired, 0);
  // Fetched again, because the restart destroyed the model that first refers to.
  Model& second = *driver->app().root()->model;
  // Back to true, as it was never stored, while the pain level recorded before the restart is read
  // back below.
  EXPECT_TRUE(second.exerciseViewListMode);
  ASSERT_EQ(second.recordedPainData_arr.size(), 1u);
  EXPECT_EQ(second.recordedPainData_arr[0].level, 3);
  EXPECT_EQ(vlback::LocalStorage::getInstance().recordedPainData_arr, second.recordedPainData_arr);
  EXPECT_EQ(&vlback::Assets::getInstance(), driver->app().root()->assets);
  EXPECT_NE(vlback::Assets::getTextureByID("cloudsBG"), nullptr);
  // No "page legal" in the first half: that screen was ended before its deferred start, which is
  // where the page would have been tracked.
  EXPECT_EQ(output(*driver, "analytics"),
            "page APP_STARTED\nevent disclaimer|displayed||-1\npage start\n"
            "page APP_STARTED\nevent disclaimer|displayed||-1\npage start\n");
}

TEST(DriverCommands, LaunchFromANotificationAndNotificationsWhileRunning) {
  {
    auto driver = driverFor({"--device", "iphone4", "--launch-notification", "3", "ArmSwings"});
    output(*driver, "wait 150");
    EXPECT_EQ(driver->app().root()->nav->activeScreenId(), "exercise");
    // The application's singletons are the process's: one application at a time.
    auto second = Driver::create(DriveOptions::parse({}).value());
    ASSERT_TRUE(second.ok());
    // Creating a second driver works; it is the launch that is refused while the first application
    // runs. The enclosing block ends the first one before the next launch below.
    EXPECT_FALSE(second.value()->launch().ok());
  }

  auto other = driverFor({"--device", "iphone4"});
  output(*other, "wait 150");
  output(*other, "select-notification 5 BackArch");
  EXPECT_EQ(other->app().root()->nav->activeScreenId(), "exercise");
  output(*other, "key back");
  // Going back from the exercise must leave the application running; an exit code would mean that
  // the key had closed it.
  EXPECT_FALSE(other->fake().device.exitCode().has_value());
}

TEST(DriverCommands, ServedPathsAnswerAndOfflineStartsOffline) {
  auto driver = driverFor({"--device", "iphone5", "--offline"});
  output(*driver, "wait 200");
  // Offline at start: no announcement request until the network comes back.
  EXPECT_EQ(output(*driver, "requests"), "");
  // Has to be set before the network returns, since the request goes out then and would not meet
  // this error.
  output(*driver, "serve-error cached/notification.json timed out");
  output(*driver, "online");
  output(*driver, "wait 200");
  // A request that fails is listed like one that is answered.
  EXPECT_EQ(output(*driver, "requests"),
            "GET https://services.velmora.co.uk/backcare/cached/notification.json\n");
  EXPECT_NE(output(*driver, "log").find("timed out"), std::string::npos);
}

TEST(DriverScript, TheFirstFailingLineIsNamedAndEndsTheRun) {
  auto driver = driverFor({"--device", "mac"});
  std::istringstream script("wait 150\n# fine so far\nexpect-text Not here\nwait 10\n");
  std::ostringstream out, err;
  EXPECT_EQ(driver->runScript(script, "check.drive", out, err), 1);
  // The comment line counts too, which makes the failing line the third.
  EXPECT_EQ(err.str(), "check.drive:3: expect-text Not here: no visible object shows \"Not here\"\n");
  std::istringstream good("wait 150\nexpect-no-text Not here\n");
  // A failed script does not spoil the driver, which runs the next one to its end.
  EXPECT_EQ(driver->runScript(good, "good.drive", out, err), 0);
}

TEST(DriverScript, ExpectFindsALineOfAReportOrNamesWhatWasMissing) {
  auto driver = driverFor({"--device", "iphone5"});
  std::ostringstream out, err;
  std::istringstream seen("wait 150\nwait 16\ntap I Accept\nexpect store disclaimerSeen=true\n");
  EXPECT_EQ(driver->runScript(seen, "seen.drive", out, err), 0) << err.str();
  EXPECT_EQ(out.str(), "");
  // One letter short of the stored line, to show that a whole line must match and not just its
  // beginning.
  std::istringstream whole("expect store disclaimerSeen=tru\n");
  EXPECT_EQ(driver->runScript(whole, "whole.drive", out, err), 1);
  // Both scripts write to the same stream, so this also shows that the first one reported nothing.
  EXPECT_EQ(err.str(),
            "whole.drive:1: expect store disclaimerSeen=tru: store printed no line "
            "\"disclaimerSeen=tru\"\n");
  // No command, no text to look for, an expectation inside another, and a command that does not
  // exist.
  for (const char* bad : {"expect", "expect store", "expect expect store x", "expect nothing x"}) {
    EXPECT_FALSE(driver->run(bad, out).ok()) << bad;
  }
}

// A picture tapped by its region reaches the control it belongs to; a region that nothing
// visible shows, or that nothing touchable holds, is named in the error.
TEST(DriverCommands, TapTexTapsTheControlAPictureBelongsToAndNamesARegionNotShown) {
  auto driver = driverFor({"--device", "android-small"});
  output(*driver, "wait 150");
  output(*driver, "show legal");
  output(*driver, "wait 16");
  std::ostringstream ignored;
  const platform::Status absent = driver->run("tap-tex close_btn", ignored);
  ASSERT_FALSE(absent.ok());
  EXPECT_EQ(absent.error(), "nothing visible shows the region close_btn");
  EXPECT_FALSE(driver->run("tap-tex", ignored).ok());
  // The strip lies in the header, which takes touches but does nothing with them.
  EXPECT_TRUE(driver->run("tap-tex header_green", ignored).ok());
  EXPECT_EQ(driver->app().root()->nav->activeScreenId(), "legal");
  // This picture belongs to a button, so the same kind of tap that did nothing on the strip now
  // leads away from the legal screen.
  output(*driver, "tap-tex header_button");
  EXPECT_EQ(driver->app().root()->nav->activeScreenId(), "information");
}

// The expectations on output and order fail when they should, so a script that uses
// them can fail; store-put and await-text refuse what they cannot use.
TEST(DriverExpectations, OutputAndOrderExpectationsHoldOrFailAndBadArgumentsAreRefused) {
  auto driver = driverFor({"--device", "iphone5"});
  output(*driver, "wait 150");
  output(*driver, "show exercises");
  output(*driver, "wait 400");
  std::ostringstream ignored;
  EXPECT_TRUE(driver->run("expect-in analytics | page exercises", ignored).ok());
  EXPECT_FALSE(driver->run("expect-in analytics | page glossary", ignored).ok());
  EXPECT_TRUE(driver->run("expect-not-in analytics | page glossary", ignored).ok());
  EXPECT_FALSE(driver->run("expect-not-in analytics | page exercises", ignored).ok());
  // The bar and the text after it are required.
  EXPECT_FALSE(driver->run("expect-in analytics", ignored).ok());
  EXPECT_FALSE(driver->run("expect-in expect-in tree | x | y", ignored).ok());
  EXPECT_FALSE(driver->run("expect-in nosuchcommand | x", ignored).ok());
  // The same three entries as in the passing line below, with the first moved to the end: all are
  // shown, so only their order can make this fail.
  EXPECT_FALSE(driver->run("expect-order Arm and Leg Extension | Arm Swings | exercise_list", ignored).ok());
  EXPECT_TRUE(driver->run("expect-order exercise_list | Arm and Leg Extension | Arm Swings", ignored).ok());
  EXPECT_FALSE(driver->run("expect-order Arm Swings | Arm and Leg Extension", ignored).ok());
  // The value must be JSON, and is refused before anything is stored.
  EXPECT_FALSE(driver->run("store-put tipOn {not json", ignored).ok());
  EXPECT_TRUE(driver->run("store-put tipOn false", ignored).ok());
  EXPECT_NE(output(*driver, "store").find("tipOn=false"), std::string::npos);
  EXPECT_TRUE(driver->run("await-text 100 Arm Swings", ignored).ok());
  // The text never appears, so the command gives up once its 50 have passed and fails.
  EXPECT_FALSE(driver->run("await-text 50 No such text", ignored).ok());
  EXPECT_FALSE(driver->run("await-text soon Arm Swings", ignored).ok());
}
