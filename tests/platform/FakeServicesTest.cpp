// The doubles whose behaviour is not obvious from their declarations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/ManualClock.h"
#include "platform/TimerQueue.h"
#include "platform/testing/FakeDeviceRuntime.h"
#include "platform/testing/FakeLocationSensor.h"
#include "platform/testing/FakeNotificationService.h"
#include "platform/testing/FakePlatform.h"
#include "platform/testing/FakeReachability.h"
#include "platform/testing/FakeUrlOpener.h"
#include "platform/testing/MemoryStoreProvider.h"

using namespace platform;

namespace {

// The queue is built on the clock, so the clock has to be declared first. Nothing here waits: a
// test calls fireDue to run timers that are due.
struct VirtualTime : ::testing::Test {
  ManualClock clock{1'700'000'000'000};
  TimerQueue timers{clock};
};

}  // namespace

TEST(MemoryStoreDouble, SharesValuesByNameFailsWritesOnDemandAndSkipsDamagedValues) {
  MemoryStoreProvider provider;
  auto store = provider.open("vlback");
  // The time value needs more than 32 bits, so the comparisons below also show that large integers
  // come back exact.
  const nlohmann::json samples = nlohmann::json::array({{{"level", 3}, {"time", 1'700'000'123'456'789LL}}});
  ASSERT_TRUE(store->put("recordedPainData_arr", samples).ok());
  // Stores opened under one name share their values, while the store named "other" sees none of
  // them.
  EXPECT_EQ(provider.open("vlback")->get("recordedPainData_arr"), samples);
  // What is held is the serialised text, which is why damaged text can be planted further down.
  EXPECT_EQ(provider.contents("vlback").at("recordedPainData_arr"), samples.dump());
  EXPECT_FALSE(provider.open("other")->get("recordedPainData_arr"));

  provider.setFailWrites(true);
  EXPECT_FALSE(store->put("recordedPainData_arr", nlohmann::json::array()).ok());
  // A refused write leaves the earlier value in place and is not counted, so the count stays at
  // the one successful put.
  EXPECT_EQ(store->get("recordedPainData_arr"), samples);
  EXPECT_EQ(provider.writeCount(), 1);

  // Text that does not parse reads as no value, and readAll leaves it out: of the two keys one
  // remains.
  provider.setRaw("vlback", "tipOn", "{not json");
  EXPECT_FALSE(store->get("tipOn"));
  EXPECT_EQ(store->readAll().size(), 1u);
}

TEST(UrlOpenerDouble, RecordsWhatItOpensAndLogsWhatItRefuses) {
  FakeUrlOpener opener;
  std::vector<std::string> logged;
  auto sink = Log::addSink([&](LogLevel, std::string_view line) { logged.emplace_back(line); });
  EXPECT_TRUE(opener.open("tel:02079460000").ok());
  EXPECT_FALSE(opener.open("javascript:alert(1)").ok());
  EXPECT_EQ(opener.opened(), std::vector<std::string>{"tel:02079460000"});
  EXPECT_EQ(opener.refused(), std::vector<std::string>{"javascript:alert(1)"});
  // Only the refusal is logged; the address that was opened leaves no line.
  ASSERT_EQ(logged.size(), 1u);
  // Named by its kind and size: a refused address may carry anything.
  EXPECT_NE(logged[0].find("a javascript address of 19 bytes"), std::string::npos) << logged[0];
  // "javascript:alert(1)" is 10 + 1 + 8 = 19 bytes; the line gives the kind and that size but none
  // of the content.
  EXPECT_EQ(logged[0].find("alert"), std::string::npos) << logged[0];
}

TEST_F(VirtualTime, ReachabilityReportsTheStateAsItIsWhenTheReportFallsDue) {
  // Starts offline, so a report of true can come only from the change made after start().
  FakeReachability net(timers, false);
  int changes = 0;
  auto watch = net.watchNetworkChanges([&] { ++changes; });
  auto monitor = net.createMonitor("https://probe.example/");
  std::vector<bool> reports;
  monitor->onStatus = [&](bool available) { reports.push_back(available); };
  monitor->start();
  EXPECT_TRUE(reports.empty());
  // Goes online between start and the due report. The watcher hears of it at once, while the
  // monitor stays silent until the timer fires and then reports the state of that moment.
  net.setOnline(true);
  EXPECT_EQ(changes, 1);
  timers.fireDue();
  EXPECT_EQ(reports, std::vector<bool>{true});
  monitor->start();
  // Stopping drops the report still waiting, so the count stays at one, yet both starts are
  // recorded as probes.
  monitor->stop();
  timers.fireDue();
  EXPECT_EQ(reports.size(), 1u);
  EXPECT_EQ(net.probes().size(), 2u);
  // Dropping the handle ends the watch: the change raised next is not counted.
  watch.reset();
  net.raiseNetworkChange();
  EXPECT_EQ(changes, 1);
}

TEST_F(VirtualTime, LocationDeliversItsPositionAfterSubscribingAndFixesOnlyToListeners) {
  FakeLocationSensor sensor(timers, FakeLocationSensor::Mode::Position, {51.5, -0.12});
  EXPECT_TRUE(sensor.isSupported());
  EXPECT_TRUE(sensor.permissionAllowed());
  // The position comes from a timer and not from within subscribe, which leaves the caller time to
  // attach a handler.
  auto first = sensor.subscribe();
  auto second = sensor.subscribe();
  std::vector<double> latitudes;
  first->onUpdate = [&](const LocationFix& f) { latitudes.push_back(f.latitude); };
  first->setRequestedUpdateInterval(3000);
  EXPECT_TRUE(latitudes.empty());
  timers.fireDue();
  EXPECT_EQ(latitudes, std::vector<double>{51.5});
  // A fix made by hand reaches the handler at once, without a timer.
  sensor.fix(52.0, 0.1);
  EXPECT_EQ(latitudes, (std::vector<double>{51.5, 52.0}));
  // The second subscription has set neither an update handler nor an interval, so it is not
  // counted as listening.
  EXPECT_EQ(sensor.listeningCount(), 1u);
  EXPECT_EQ(sensor.requestedIntervals(), std::vector<std::int64_t>{3000});

  std::vector<bool> permission;
  // Permission changes have a handler of their own, so this subscription hears of them without
  // listening for positions.
  second->onPermissionChange = [&](bool allowed) { permission.push_back(allowed); };
  sensor.setPermission(false);
  EXPECT_EQ(permission, std::vector<bool>{false});
  EXPECT_FALSE(sensor.permissionAllowed());
  // A denied sensor delivers no position to a new subscription.
  auto third = sensor.subscribe();
  bool updated = false;
  third->onUpdate = [&](const LocationFix&) { updated = true; };
  timers.fireDue();
  EXPECT_FALSE(updated);
  first.reset();
  // The second and third remain; resetting the first ended its subscription.
  EXPECT_EQ(sensor.subscriptionCount(), 2u);
}

TEST(NotificationDouble, RecordsSchedulesDeliversAndFailsOnDemand) {
  FakeNotificationService service;
  // The repeat interval keeps its default, which makes this a one-off: display delivers it once
  // and then returns false.
  LocalNotice notice;
  notice.title = "Pelvic tilt";
  notice.payload = "ex_pelvic";
  notice.delaySeconds = 120;
  ASSERT_TRUE(service.notify(7, notice).ok());
  EXPECT_EQ(service.scheduled().at(7).delaySeconds, 120);
  std::vector<std::string> events;
  // Written in the same form as the service fixture's events, with the notice's payload as the
  // last part.
  service.onDisplayed = [&](int id, const std::string& type, const std::string& payload) {
    events.push_back(type + "::[" + std::to_string(id) + "]::" + payload);
  };
  service.onSelected = [&](int id, const std::string& payload) {
    events.push_back("selected " + std::to_string(id) + " " + payload);
  };
  EXPECT_TRUE(service.display(7));
  EXPECT_FALSE(service.display(7)) << "a one-off notice is delivered once";
  service.select(7, "ex_pelvic");
  EXPECT_EQ(events, (std::vector<std::string>{"displayed::[7]::ex_pelvic", "selected 7 ex_pelvic"}));

  service.setFailing(true);
  EXPECT_FALSE(service.notify(8, notice).ok());
  // A failed notify records nothing.
  EXPECT_EQ(service.scheduled().count(8), 0u);
  // Failing is switched off first, so the last refusal is due to missing support alone.
  service.setFailing(false);
  service.setSupported(false);
  EXPECT_FALSE(service.notify(8, notice).ok());
}

TEST_F(VirtualTime, DeviceAnswersAnAspectRatioRequestLaterByTurningTheStage) {
  DeviceProfile tablet;
  tablet.resolution = {1536, 2048};
  tablet.startOrientation = Orientation::Default;
  FakeDeviceRuntime device(timers, tablet);
  EXPECT_EQ(device.stageSize().width, 1536);
  int changes = 0;
  device.onOrientationChange = [&] { ++changes; };
  // The request returns before anything turns; the change arrives with the next due timer, as a
  // caller on a device must expect.
  device.requestAspectRatio(AspectRatio::Landscape);
  EXPECT_EQ(changes, 0);
  timers.fireDue();
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(isPortrait(device.orientation()));
  // After the turn the stage is 2048 wide and the full screen 1536 high, while screenResolution
  // still gives the unturned 1536 as its width.
  EXPECT_EQ(device.stageSize().width, 2048);
  EXPECT_EQ(device.fullScreenSize().height, 1536);
  EXPECT_EQ(device.screenResolution().width, 1536);

  bool back = false;
  device.onBackKey = [&] { back = true; };
  device.pressBack();
  // Records the code and returns, so the test can go on to read it.
  device.exit(0);
  EXPECT_TRUE(back);
  EXPECT_EQ(device.exitCode(), 0);
}

TEST(FakePlatform, WiresEveryDoubleFromTheProfileOnOneVirtualClock) {
  DeviceProfile profile;
  profile.analytics = true;
  profile.notifications = false;
  profile.location = DeviceProfile::Location::Denied;
  FakePlatform fake(profile);
  // Makes the fake's services the ones Services::current() returns, which is how the code under
  // test reaches them.
  ServicesScope scope(fake.services());
  Services& s = Services::current();
  EXPECT_EQ(s.clock->wallMs(), 1'700'000'000'000);
  EXPECT_TRUE(fake.analytics.isSupported());
  EXPECT_FALSE(s.notifications->isSupported());
  // Denied is not the same as missing: the sensor is supported, but permission is refused.
  EXPECT_TRUE(s.location->isSupported());
  EXPECT_FALSE(s.location->permissionAllowed());
  std::vector<int> statuses;
  fake.http.serve("https://h/", "ok");
  auto request = s.http->get("https://h/", {}, [&](const HttpReply& r) { statuses.push_back(r.status); });
  // Moves no time; it runs what is due now, which is enough for the served reply to arrive.
  fake.advance(0);
  EXPECT_EQ(statuses, std::vector<int>{200});
}
