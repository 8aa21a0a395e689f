#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Subscription.h"

namespace platform {

// Tests one address with a web request and reports whether it answered.
class ReachabilityMonitor {
 public:
  virtual ~ReachabilityMonitor() = default;  // stops it
  virtual void start() = 0;
  virtual void stop() = 0;

  std::function<void(bool available)> onStatus;
};

class Reachability {
 public:
  virtual ~Reachability() = default;
  virtual std::unique_ptr<ReachabilityMonitor> createMonitor(const std::string& probeUrl) = 0;
  // Called whenever a network interface comes up, goes down or changes address.
  [[nodiscard]] virtual Subscription watchNetworkChanges(std::function<void()> onChange) = 0;
};

}  // namespace platform
