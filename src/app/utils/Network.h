#pragma once

#include <functional>
#include <memory>

#include "platform/Subscription.h"

namespace platform {
class ReachabilityMonitor;
}

namespace vlback {

// Whether the web service can be reached now: a probe is checked when started and
// again after every change of the device's network connections.
class Network {
  struct Blocker {};

 public:
  // The result of the latest check; false until the first one reports.
  static inline bool IS_ONLINE = false;

  Network(Blocker, bool viaGetInstance);
  ~Network();
  Network(const Network&) = delete;
  Network& operator=(const Network&) = delete;

  static Network& getInstance();

  // Sets the listener (none clears it), follows network changes and begins a check.
  void start(std::function<void()> onChange = nullptr);

  // True from the start of a check until its first report.
  bool detecting = false;
  // Called after every report, online or not; it reads IS_ONLINE itself.
  std::function<void()> onOnlineStatusChange;

 private:
  void beginCheck();
  void onReport(bool available);

  std::unique_ptr<platform::ReachabilityMonitor> monitor_;
  platform::Subscription networkChanges_;
};

}  // namespace vlback
