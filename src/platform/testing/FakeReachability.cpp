/*
 * Simulates network state in two separate ways: monitors deliver a delayed report of the state,
 * and watchers get an immediate signal that carries no state. Monitors share the state block with
 * the object that made them, so they can still read it after that object is gone. The timer queue
 * must outlive both.
 */
#include "platform/testing/FakeReachability.h"

#include <utility>

#include "platform/Timer.h"

namespace platform {

namespace {

class FakeMonitor final : public ReachabilityMonitor {
 public:
  FakeMonitor(std::shared_ptr<FakeReachability::Shared> shared, std::string probeUrl)
      : shared_(std::move(shared)), probeUrl_(std::move(probeUrl)) {}
  ~FakeMonitor() override { stop(); }

  void start() override {
    shared_->probes.push_back(probeUrl_);
    // The latency is fixed here, but the online flag is read when the timer fires, so a
    // setOnline() in between changes the report.
    report_ = shared_->timers->once(shared_->latencyMs, [this] {
      // The listener may destroy this monitor.
      auto listener = onStatus;
      if (listener) listener(shared_->online);
    });
  }
  void stop() override { report_.cancel(); }

 private:
  std::shared_ptr<FakeReachability::Shared> shared_;
  std::string probeUrl_;
  Timer report_;
};

}  // namespace

FakeReachability::FakeReachability(TimerQueue& timers, bool online) : shared_(std::make_shared<Shared>()) {
  shared_->timers = &timers;
  shared_->online = online;
}

FakeReachability::~FakeReachability() = default;

void FakeReachability::setOnline(bool online) {
  // Stored before the signal, so a watcher that asks online() gets the new state. Setting the same
  // value again still signals.
  shared_->online = online;
  raiseNetworkChange();
}

void FakeReachability::raiseNetworkChange() {
  watchers_.emit();
}

std::unique_ptr<ReachabilityMonitor> FakeReachability::createMonitor(const std::string& probeUrl) {
  return std::make_unique<FakeMonitor>(shared_, probeUrl);
}

Subscription FakeReachability::watchNetworkChanges(std::function<void()> onChange) {
  return watchers_.connect(std::move(onChange));
}

}  // namespace platform
