// The singletons over the platform services: construction, teardown, connectivity,
// analytics and the reminder service.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/AppLifetime.h"
#include "app/utils/AnalyticsTracker.h"
#include "app/utils/GeoLoc.h"
#include "app/utils/LocalNotification.h"
#include "app/utils/Network.h"
#include "domain/DomainFixture.h"

using platform::AnalyticsCall;
using vlback::AnalyticsTracker;
using vlback::LocalNotification;
using vlback::LocalStorage;
using vlback::Network;
using vlback::NotificationVO;

namespace {
struct ServicesTest : vlback::testing::DomainFixture {};

// Tries both values of the second constructor argument with an empty first one, and expects
// std::logic_error each time. T must be constructible from those two arguments for this to
// compile.
template <class T>
void expectUseGetInstance() {
  // EXPECT_THROW checks just the type, so the message needs a hand-written try. FAIL returns from
  // the function, which is why the function is void.
  try {
    T direct({}, true);
    FAIL() << "constructed outside getInstance";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "use getInstance");
  }
  EXPECT_THROW(T({}, false), std::logic_error);
}
}  // namespace

TEST_F(ServicesTest, SingletonsAreMadeOnlyThroughGetInstance) {
  expectUseGetInstance<LocalStorage>();
  expectUseGetInstance<Network>();
  expectUseGetInstance<vlback::GeoLoc>();
  expectUseGetInstance<LocalNotification>();
  expectUseGetInstance<AnalyticsTracker>();
  expectUseGetInstance<vlback::Model>();
  EXPECT_EQ(&Network::getInstance(), &Network::getInstance());
  // Even with an instance in place a second one cannot be made.
  EXPECT_THROW(Network({}, true), std::logic_error);
}

TEST_F(ServicesTest, TeardownDestroysInReverseOrderAndAStartAfterItBeginsAfresh) {
  Network& first = Network::getInstance();
  first.start();
  settle();
  // Being online first gives the teardown something to undo; otherwise the later check for false
  // would prove nothing.
  ASSERT_TRUE(Network::IS_ONLINE);
  EXPECT_EQ(reachability.watcherCount(), 1u);
  LocalStorage::getInstance();
  EXPECT_EQ(lifetime->count(), 2u);
  // Destroys the singletons, so the reference first must not be used from here on.
  lifetime.reset();
  EXPECT_EQ(reachability.watcherCount(), 0u);
  // IS_ONLINE is static and outlives the instance, so it has to be put back to false explicitly
  // for the next start.
  EXPECT_FALSE(Network::IS_ONLINE);
  lifetime.emplace();
  Network& second = Network::getInstance();
  EXPECT_FALSE(second.detecting);
  EXPECT_FALSE(second.onOnlineStatusChange);
}

namespace {
// Tells, as it goes, which of the pieces made before and after it are still there.
template <int N>
struct Piece {
  // Not owned. The vector must outlive the lifetime, because the destructor writes to it.
  std::vector<std::string>* gone;
  ~Piece() {
    // current() has to keep working while the lifetime is being destroyed, since that is when this
    // destructor runs.
    const vlback::AppLifetime& lifetime = vlback::AppLifetime::current();
    // Builds a line such as "3 1": piece 3 is going, can no longer be found itself, and piece 1 is
    // still there. A piece still registered during its own destructor would add " self".
    gone->push_back(std::to_string(N) + (lifetime.find<Piece<N>>() ? " self" : "") +
                    (lifetime.find<Piece<1>>() ? " 1" : "") + (lifetime.find<Piece<3>>() ? " 3" : ""));
  }
};
}  // namespace

TEST(AppLifetimeTest, DestroysWhatItMadeNewestFirstAndOnlyOneLivesAtATime) {
  // Declared before the lifetime so that it is destroyed after it, even when an assertion ends the
  // test early.
  std::vector<std::string> gone;
  std::optional<vlback::AppLifetime> lifetime(std::in_place);
  EXPECT_THROW(vlback::AppLifetime(), std::logic_error);
  // The lambda takes its number as a template argument that cannot be deduced from a call, hence
  // the make.operator()<2>() form below.
  auto make = [&]<int N>() -> Piece<N>& {
    return lifetime->obtain<Piece<N>>([&] { return std::unique_ptr<Piece<N>>(new Piece<N>{&gone}); });
  };
  // Made in the order 2, 1, 3; a second request returns the first one made.
  Piece<2>& two = make.operator()<2>();
  make.operator()<1>();
  make.operator()<3>();
  // A spare object built for this request and thrown away would also show, as an extra entry in
  // gone.
  EXPECT_EQ(&make.operator()<2>(), &two);
  EXPECT_EQ(lifetime->count(), 3u);
  lifetime.reset();
  // Newest first gives 3, 1, 2, which is neither numeric order nor its reverse, so sorting by type
  // or number could not pass. Piece 3 still finds 1; piece 1 no longer finds 3.
  EXPECT_EQ(gone, (std::vector<std::string>{"3 1", "1", "2"}));
  EXPECT_FALSE(vlback::AppLifetime::exists());
  // With no lifetime in place there is nothing to hold a singleton, so getInstance throws instead
  // of making one.
  EXPECT_THROW(Network::getInstance(), std::logic_error);
}

TEST_F(ServicesTest, NetworkChecksOnStartAndAfterEveryNetworkChange) {
  Network& network = Network::getInstance();
  EXPECT_FALSE(network.detecting);
  int calls = 0;
  // start only begins the check. The answer and the listener call arrive during settle.
  network.start([&] { ++calls; });
  EXPECT_FALSE(Network::IS_ONLINE);
  EXPECT_TRUE(network.detecting);
  settle();
  EXPECT_TRUE(Network::IS_ONLINE);
  EXPECT_FALSE(network.detecting);
  EXPECT_EQ(calls, 1);
  ASSERT_EQ(reachability.probes().size(), 1u);
  EXPECT_EQ(reachability.probes()[0], vlback::settings::PROBE_URL);

  // A switch of networks begins a check; the old answer stands until it reports.
  reachability.setLatencyMs(50);
  reachability.setOnline(false);
  EXPECT_TRUE(network.detecting);
  EXPECT_TRUE(Network::IS_ONLINE);
  settle(50);
  EXPECT_FALSE(Network::IS_ONLINE);
  EXPECT_EQ(calls, 2);
  // The answer is the same as before, offline, yet the listener is called again: it hears of each
  // finished check, not just of changes.
  reachability.raiseNetworkChange();
  settle(50);
  EXPECT_EQ(calls, 3);

  // An empty listener must be skipped, while the check still updates IS_ONLINE.
  network.onOnlineStatusChange = nullptr;
  reachability.setOnline(true);
  settle(50);
  EXPECT_TRUE(Network::IS_ONLINE);
  EXPECT_EQ(calls, 3);

  // start() without a listener clears it.
  network.onOnlineStatusChange = [&] { ++calls; };
  network.start();
  settle(50);
  EXPECT_EQ(calls, 3);
}

TEST_F(ServicesTest, AnalyticsSendsPageViewsAndEventsUnchanged) {
  AnalyticsTracker& tracker = AnalyticsTracker::getInstance();
  EXPECT_TRUE(tracker.trackingIsSupported);
  tracker.start("UA-1-2");
  tracker.trackPageView("APP_STARTED");
  tracker.trackEvent("painLevels", "painBtn_pressed", "level_6");
  tracker.trackEvent("home", "fb_btn_pressed");
  EXPECT_EQ(tracker.ga_id, "UA-1-2");
  // The comparison covers order too, with the client created before anything is sent. The event
  // given no label goes out with an empty one, and both events carry the value -1.
  EXPECT_EQ(analytics.calls(), (std::vector<AnalyticsCall>{
                                   AnalyticsCall::create("UA-1-2"),
                                   AnalyticsCall::screenView("APP_STARTED"),
                                   AnalyticsCall::event("painLevels", "painBtn_pressed", "level_6", -1),
                                   AnalyticsCall::event("home", "fb_btn_pressed", "", -1),
                               }));
}

TEST_F(ServicesTest, AnalyticsWithoutSupportOrWithAFailingClientGoesOnQuietly) {
  // With the client failing, the calls below must return normally and leave a log line rather than
  // let an exception out.
  analytics.setFailing(true);
  {
    // The inner scope ends this reference before endLaunch, after which it must not be used.
    AnalyticsTracker& tracker = AnalyticsTracker::getInstance();
    tracker.start("UA-1-2");
    tracker.trackPageView("home");
    tracker.trackEvent("tip", "turnOff");
    EXPECT_TRUE(log.contains("event not sent"));
    EXPECT_TRUE(log.contains("page view not sent"));
  }
  endLaunch();
  analytics.setFailing(false);
  // Set before getInstance, so that the new tracker finds no support when it is made.
  analytics.setSupported(false);
  analytics.clear();
  AnalyticsTracker& tracker = AnalyticsTracker::getInstance();
  EXPECT_FALSE(tracker.trackingIsSupported);
  tracker.start("UA-1-2");
  tracker.trackPageView("home");
  tracker.trackEvent("tip", "turnOff");
  EXPECT_TRUE(analytics.calls().empty());
}

TEST_F(ServicesTest, ReminderServiceRegistersAndRemembersASelection) {
  LocalNotification& service = LocalNotification::getInstance();
  EXPECT_TRUE(service.isSupported);
  // Getting the instance is enough to initialise and register, once each.
  EXPECT_EQ(notifications.initialiseCount(), 1);
  EXPECT_EQ(notifications.registerCount(), 1);
  EXPECT_FALSE(service.startedFromNotification);
  int selected = 0;
  // No listener is set yet, so the service has to keep the selection in its fields for whoever
  // asks later.
  notifications.select(11, "HeadArmsAndTrunkRotation");
  EXPECT_TRUE(service.startedFromNotification);
  EXPECT_EQ(service.exerciseIDX, 11);
  EXPECT_EQ(service.exerciseID, "HeadArmsAndTrunkRotation");
  service.onNotificationSelected = [&] { ++selected; };
  notifications.select(3, "ArmSwings");
  // The count is 1, not 2: a listener set late is not told of the earlier selection and has to
  // read the fields.
  EXPECT_EQ(selected, 1);
  EXPECT_EQ(service.exerciseID, "ArmSwings");
}

TEST_F(ServicesTest, SendNotificationByPlatform) {
  LocalNotification& service = LocalNotification::getInstance();
  NotificationVO record(11, "HeadArmsAndTrunkRotation", true, "Head, arms and trunk rotation", "15", "00",
                        true, platform::NotificationService::REPEAT_DAILY, true);
  // 30 minutes and 999 ms ahead is 1,800,999 ms, which gives 1800 whole seconds; the rest is
  // dropped, not rounded up.
  record.fireTime = clock.wallMs() + 30 * 60 * 1000 + 999;
  service.sendNotification(record);
  const platform::LocalNotice ios = notifications.scheduled().at(11);
  EXPECT_EQ(ios.title, record.title);
  EXPECT_EQ(ios.tickerText, record.title);
  EXPECT_EQ(ios.body, record.title);
  EXPECT_EQ(ios.payload, "HeadArmsAndTrunkRotation");
  EXPECT_EQ(ios.soundName, "notify.caf");
  EXPECT_EQ(ios.repeatInterval, platform::NotificationService::REPEAT_DAILY);
  EXPECT_EQ(ios.delaySeconds, 1800);
  EXPECT_FALSE(ios.insistent);
  EXPECT_FALSE(ios.vibrate);

  record.vibrate = false;
  record.playSound = false;
  record.fireTime = clock.wallMs() - 1500;
  // The second argument picks the platform form: left out it gives the iOS notice, false the
  // Android one. Android gets another sound file, the insistent flag and no repeat, although the
  // record still says daily.
  service.sendNotification(record, false);
  const platform::LocalNotice android = notifications.scheduled().at(11);
  EXPECT_EQ(android.soundName, "notification.mp3");
  EXPECT_EQ(android.repeatInterval, platform::NotificationService::REPEAT_NONE);
  EXPECT_TRUE(android.insistent);
  EXPECT_FALSE(android.vibrate);
  EXPECT_FALSE(android.playSound);
  EXPECT_EQ(android.delaySeconds, -1);  // truncated toward zero

  // A fire time read back from a damaged store is still only a long way off.
  record.fireTime = std::numeric_limits<std::int64_t>::min();
  service.sendNotification(record, false);
  EXPECT_LT(notifications.scheduled().at(11).delaySeconds, -1'000'000'000'000'000LL);

  service.cancelNotification(record);
  // Exactly one entry, so none of the three sends above recorded a cancellation of its own.
  EXPECT_EQ(notifications.cancelled(), std::vector<int>{11});
}

TEST_F(ServicesTest, ReminderServiceFailuresAreLoggedWithErrorInFront) {
  // Set before getInstance, so the service's own setup also meets the failing platform and must
  // still yield an instance.
  notifications.setFailing(true);
  LocalNotification& service = LocalNotification::getInstance();
  NotificationVO record(3, "ArmSwings", true, "Arm swings", "10", "00");
  service.sendNotification(record);
  EXPECT_TRUE(notifications.scheduled().empty());
  EXPECT_TRUE(log.contains("ERROR:"));
}

TEST_F(ServicesTest, WithoutAReminderServiceNothingIsSupportedAndNothingBreaks) {
  // Has to come before getInstance, which takes up the platform service while it sets itself up.
  services.notifications = nullptr;
  LocalNotification& service = LocalNotification::getInstance();
  EXPECT_FALSE(service.isSupported);
  service.sendNotification(NotificationVO(3, "ArmSwings", true, "Arm swings", "10", "00"));
  EXPECT_TRUE(log.contains("ERROR:"));
}
