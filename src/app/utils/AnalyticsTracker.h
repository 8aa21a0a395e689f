#pragma once

#include <memory>
#include <string>

namespace platform {
class AnalyticsTrackerClient;
}

namespace vlback {

// The application's page views and events. Where the analytics client is not
// supported every call does nothing; a failure of the client is logged and goes no
// further.
class AnalyticsTracker {
  struct Blocker {};

 public:
  AnalyticsTracker(Blocker, bool viaGetInstance);
  ~AnalyticsTracker();
  AnalyticsTracker(const AnalyticsTracker&) = delete;
  AnalyticsTracker& operator=(const AnalyticsTracker&) = delete;

  static AnalyticsTracker& getInstance();

  void start(const std::string& id);
  void trackPageView(const std::string& name);
  void trackEvent(const std::string& category, const std::string& action, const std::string& label = "",
                  int value = -1);

  bool trackingIsSupported = false;
  std::string ga_id;

 private:
  std::unique_ptr<platform::AnalyticsTrackerClient> tracker_;
};

}  // namespace vlback
