#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Reachability.h"
#include "platform/Signal.h"
#include "platform/TimerQueue.h"

namespace platform {

// A network whose state the test sets. A started monitor reports the state as it is
// when its report falls due (after the latency, through the timer queue).
class FakeReachability final : public Reachability {
 public:
  explicit FakeReachability(TimerQueue& timers, bool online = true);
  ~FakeReachability() override;

  // Sets the state and raises a network change to every watcher.
  void setOnline(bool online);
  bool online() const { return shared_->online; }
  // Raises a network change without changing the state (a switch of networks).
  void raiseNetworkChange();
  void setLatencyMs(std::int64_t ms) { shared_->latencyMs = ms; }

  // The probe address of each monitor started so far, in order.
  const std::vector<std::string>& probes() const { return shared_->probes; }
  std::size_t watcherCount() const { return watchers_.size(); }

  std::unique_ptr<ReachabilityMonitor> createMonitor(const std::string& probeUrl) override;
  [[nodiscard]] Subscription watchNetworkChanges(std::function<void()> onChange) override;

  struct Shared {
    TimerQueue* timers = nullptr;
    bool online = true;
    std::int64_t latencyMs = 0;
    std::vector<std::string> probes;
  };

 private:
  std::shared_ptr<Shared> shared_;
  Signal<> watchers_;
};

}  // namespace platform
