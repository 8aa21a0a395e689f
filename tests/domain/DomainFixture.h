#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/AppLifetime.h"
#include "app/Model.h"
#include "app/utils/DateUtils.h"
#include "app/utils/LocalStorage.h"
#include "app/utils/Network.h"
#include "platform/Log.h"
#include "platform/ManualClock.h"
#include "platform/Services.h"
#include "platform/TimerQueue.h"
#include "platform/testing/FakeAnalyticsClient.h"
#include "platform/testing/FakeHttpClient.h"
#include "platform/testing/FakeLocationSensor.h"
#include "platform/testing/FakeNotificationService.h"
#include "platform/testing/FakeReachability.h"
#include "platform/testing/MemoryStoreProvider.h"

namespace vlback::testing {

// Calendar work in these tests is in London time, whatever the machine's zone.
inline void pinLondon() {
  setenv("TZ", "Europe/London", 1);
  tzset();
}

// Local London time in milliseconds (month 1 to 12).
inline std::int64_t london(int year, int month, int day, int hours = 0, int minutes = 0, int seconds = 0) {
  return DateUtils::make(year, month - 1, day, hours, minutes, seconds);
}

// Every line written to the log while it lives.
struct LogCapture {
  std::vector<std::string> lines;
  platform::Log::SinkHandle sink =
      platform::Log::addSink([this](platform::LogLevel, std::string_view line) { lines.emplace_back(line); });

  bool contains(std::string_view part) const {
    for (const auto& line : lines)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
};

// The application's services as doubles on virtual time, installed for the test, and
// the application's lifetime on them; the lifetime ends before the doubles go.
struct DomainFixture : ::testing::Test {
  DomainFixture() {
    pinLondon();
    platform::Log::setStderrEnabled(false);
    clock.setWallMs(london(2014, 1, 15, 14, 30));
    http.setBaseUrl(std::string(Model::apiURL));
    services.clock = &clock;
    services.timers = &timers;
    services.stores = &stores;
    services.http = &http;
    services.reachability = &reachability;
    services.location = &location;
    services.notifications = &notifications;
    services.analytics = &analytics;
    lifetime.emplace();
  }
  ~DomainFixture() override {
    lifetime.reset();
    platform::Log::setStderrEnabled(true);
  }

  // A value the application finds in its store at start.
  void store(const std::string& key, const nlohmann::json& value) {
    ASSERT_TRUE(services.stores->open(LocalStorage::STORE_NAME)->put(key, value).ok());
  }
  // What the store holds now, read through a handle of its own.
  std::optional<nlohmann::json> stored(const std::string& key) const {
    return services.stores->open(LocalStorage::STORE_NAME)->get(key);
  }

  Model& startModel() { return Model::getInstance(); }
  // Ends this launch: everything it made goes, and the next begins afresh.
  void endLaunch() {
    lifetime.reset();
    lifetime.emplace();
  }
  // Ends this launch and starts the next on the same store.
  Model& relaunch() {
    endLaunch();
    return Model::getInstance();
  }
  AppRoot& root() { return lifetime->root; }
  // Lets due timers run: connectivity reports and web replies.
  void settle(std::int64_t ms = 0) { clock.advance(ms); }

  platform::ManualClock clock{0, 0};
  platform::TimerQueue timers{clock};
  platform::MemoryStoreProvider stores;
  platform::FakeHttpClient http{timers};
  platform::FakeReachability reachability{timers, true};
  platform::FakeLocationSensor location{timers};
  platform::FakeNotificationService notifications;
  platform::FakeAnalyticsClient analytics;
  platform::Services services;
  platform::ServicesScope scope{services};
  LogCapture log;
  std::optional<AppLifetime> lifetime;
};

}  // namespace vlback::testing
