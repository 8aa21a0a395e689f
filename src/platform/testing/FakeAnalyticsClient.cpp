/*
 * Records analytics calls in memory and can imitate an unsupported or failing service. The client
 * and its trackers hold the same Shared object, so calls from all trackers land in one list in
 * order, a change of the failing flag reaches trackers already handed out, and a tracker may
 * outlive its client.
 */
#include "platform/testing/FakeAnalyticsClient.h"

#include <utility>

namespace platform {

namespace {

class FakeTracker final : public AnalyticsTrackerClient {
 public:
  explicit FakeTracker(std::shared_ptr<FakeAnalyticsClient::Shared> shared) : shared_(std::move(shared)) {}

  Status sendScreenView(const std::string& name) override { return record(AnalyticsCall::screenView(name)); }
  Status sendEvent(const std::string& category, const std::string& action, const std::string& label,
                   int value) override {
    return record(AnalyticsCall::event(category, action, label, value));
  }

 private:
  Status record(AnalyticsCall call) {
    // Recorded before the failure check, so a send that fails still shows in the list.
    shared_->calls.push_back(std::move(call));
    if (shared_->failing) return Error{"analytics: send failed"};
    return {};
  }
  std::shared_ptr<FakeAnalyticsClient::Shared> shared_;
};

}  // namespace

std::ostream& operator<<(std::ostream& out, const AnalyticsCall& call) {
  switch (call.kind) {
    case AnalyticsCall::Kind::Create:
      return out << "create " << call.name;
    case AnalyticsCall::Kind::ScreenView:
      return out << "screen " << call.name;
    case AnalyticsCall::Kind::Event:
      return out << "event " << call.category << " | " << call.action << " | " << call.label << " | "
                 << call.value;
  }
  // Reached only by a kind outside the enumerators; nothing is printed.
  return out;
}

FakeAnalyticsClient::FakeAnalyticsClient(bool supported) : supported_(supported) {}

std::unique_ptr<AnalyticsTrackerClient> FakeAnalyticsClient::create(const std::string& propertyId) {
  // An attempt is recorded even when no tracker results.
  shared_->calls.push_back(AnalyticsCall::create(propertyId));
  if (!supported_) return nullptr;
  return std::make_unique<FakeTracker>(shared_);
}

}  // namespace platform
