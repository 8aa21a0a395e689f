#pragma once

#include <cstdint>

#include "platform/DeviceProfile.h"
#include "platform/MainLoop.h"
#include "platform/ManualClock.h"
#include "platform/Services.h"
#include "platform/TimerQueue.h"
#include "platform/testing/FakeAnalyticsClient.h"
#include "platform/testing/FakeDeviceRuntime.h"
#include "platform/testing/FakeDocumentSaver.h"
#include "platform/testing/FakeHttpClient.h"
#include "platform/testing/FakeLocationSensor.h"
#include "platform/testing/FakeNotificationService.h"
#include "platform/testing/FakeReachability.h"
#include "platform/testing/FakeUrlOpener.h"
#include "platform/testing/FakeWebViewFactory.h"
#include "platform/testing/MemoryStoreProvider.h"

namespace platform {

// Every double on one virtual clock, set up from a device profile, for tests and the
// headless driver: install services() with a ServicesScope and drive time with
// advance().
class FakePlatform {
 public:
  explicit FakePlatform(const DeviceProfile& profile = {}, std::int64_t wallStartMs = 1'700'000'000'000);
  FakePlatform(const FakePlatform&) = delete;
  FakePlatform& operator=(const FakePlatform&) = delete;

  // Runs one frame of the loop (steps, then due timers).
  // Whether a step reported work in progress.
  bool runFrame() { return loop.runFrame(); }
  // Moves virtual time on, firing every timer due on the way, then runs a frame.
  void advance(std::int64_t ms);

  Services& services() { return services_; }

  ManualClock clock;
  TimerQueue timers{clock};
  MainLoop loop{timers};
  FakeDeviceRuntime device;
  MemoryStoreProvider stores;
  FakeHttpClient http{timers};
  FakeUrlOpener urls;
  FakeReachability reachability{timers};
  FakeLocationSensor location;
  FakeNotificationService notifications;
  FakeAnalyticsClient analytics;
  FakeWebViewFactory webViews;
  FakeDocumentSaver documents;

 private:
  Services services_;
};

}  // namespace platform
