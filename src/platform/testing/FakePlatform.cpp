/*
 * Builds the doubles from one device profile and publishes their addresses in a services table.
 * Those pointers refer to members of this object, so the table must not be used after it is
 * destroyed.
 */
#include "platform/testing/FakePlatform.h"

namespace platform {

FakePlatform::FakePlatform(const DeviceProfile& profile, std::int64_t wallStartMs)
    : clock(wallStartMs),
      device(timers, profile),
      location(timers, profile.location, profile.position),
      notifications(profile.notifications),
      analytics(profile.analytics) {
  services_.clock = &clock;
  services_.timers = &timers;
  services_.loop = &loop;
  services_.device = &device;
  services_.stores = &stores;
  services_.http = &http;
  services_.urls = &urls;
  services_.reachability = &reachability;
  services_.location = &location;
  services_.notifications = &notifications;
  services_.analytics = &analytics;
  services_.webViews = &webViews;
  services_.documents = &documents;
}

void FakePlatform::advance(std::int64_t ms) {
  // Time moves before the frame runs, so the loop's steps already see the new time.
  clock.advance(ms);
  loop.runFrame();
}

}  // namespace platform
