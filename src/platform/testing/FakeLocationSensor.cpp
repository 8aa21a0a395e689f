/*
 * Drives location listeners from a test. The sensor and its subscriptions share one state block,
 * in which each subscription lists itself while alive, so the sensor can reach listeners without
 * owning them. Positions and permission changes sent by the test go out immediately, while the
 * first position after subscribing waits for the timer queue.
 */
#include "platform/testing/FakeLocationSensor.h"

#include <algorithm>
#include <utility>

#include "platform/Timer.h"

namespace platform {

namespace {

class FakeSubscription final : public LocationSubscription {
 public:
  explicit FakeSubscription(std::shared_ptr<FakeLocationSensor::Shared> shared) : shared_(std::move(shared)) {
    shared_->live.push_back(this);
  }
  ~FakeSubscription() override {
    auto& live = shared_->live;
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
  }

  void setRequestedUpdateInterval(std::int64_t ms) override { shared_->intervals.push_back(ms); }

  Timer firstFix;

 private:
  std::shared_ptr<FakeLocationSensor::Shared> shared_;
};

// Calls the slot chosen by `slot` on every live subscription; a listener may end any
// subscription meanwhile.
template <class Slot, class... Args>
void tellLive(const FakeLocationSensor::Shared& shared, Slot slot, const Args&... args) {
  // Listeners may add or remove subscriptions, which would invalidate iterators into the live
  // list, so the loop walks a copy.
  const std::vector<LocationSubscription*> snapshot = shared.live;
  for (LocationSubscription* s : snapshot) {
    // A subscription ended by an earlier listener is still in the copy as a dangling pointer; it
    // is compared with the live list before being dereferenced.
    if (std::find(shared.live.begin(), shared.live.end(), s) == shared.live.end()) continue;
    // Copied so that the function survives if the listener destroys its own subscription.
    auto listener = s->*slot;
    if (listener) listener(args...);
  }
}

}  // namespace

FakeLocationSensor::FakeLocationSensor(TimerQueue& timers, Mode mode, LocationFix position)
    : timers_(timers) {
  setMode(mode, position);
}

FakeLocationSensor::~FakeLocationSensor() = default;

// Updates the shared state without telling listeners. Modes other than Position also drop the
// stored position, so a later setPermission(true) alone does not bring back first fixes.
void FakeLocationSensor::setMode(Mode mode, LocationFix position) {
  mode_ = mode;
  shared_->allowed = mode == Mode::Position;
  if (mode == Mode::Position) {
    shared_->position = position;
  } else {
    shared_->position.reset();
  }
}

// Sends the position without consulting mode or permission, and leaves the stored position for new
// subscriptions unchanged.
void FakeLocationSensor::fix(double latitude, double longitude) {
  tellLive(*shared_, &LocationSubscription::onUpdate, LocationFix{latitude, longitude});
}

void FakeLocationSensor::setPermission(bool allowed) {
  shared_->allowed = allowed;
  tellLive(*shared_, &LocationSubscription::onPermissionChange, allowed);
}

std::size_t FakeLocationSensor::listeningCount() const {
  return static_cast<std::size_t>(
      std::count_if(shared_->live.begin(), shared_->live.end(),
                    [](const LocationSubscription* s) { return bool(s->onUpdate); }));
}

std::unique_ptr<LocationSubscription> FakeLocationSensor::subscribe() {
  auto subscription = std::make_unique<FakeSubscription>(shared_);
  if (isSupported() && shared_->position) {
    // The timer belongs to the subscription, so it never outlives its target.
    FakeSubscription* target = subscription.get();
    const Shared* shared = shared_.get();
    // Zero delay still goes through the queue, which gives the caller time to set onUpdate after
    // subscribe() returns. The raw state pointer stays valid because the subscription co-owns that
    // state.
    subscription->firstFix = timers_.once(0, [target, shared] {
      // Checked again on firing, since permission or mode may have changed after subscribing.
      if (!shared->allowed || !shared->position) return;
      auto listener = target->onUpdate;
      if (listener) listener(*shared->position);
    });
  }
  return subscription;
}

}  // namespace platform
