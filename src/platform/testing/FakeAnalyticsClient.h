#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/AnalyticsClient.h"

namespace platform {

// One call that reached the analytics client or its tracker.
struct AnalyticsCall {
  enum class Kind { Create, ScreenView, Event };
  Kind kind = Kind::Event;
  std::string name;  // the property identifier or the screen name
  std::string category;
  std::string action;
  std::string label;
  int value = -1;

  static AnalyticsCall create(std::string propertyId) {
    return {Kind::Create, std::move(propertyId), {}, {}, {}, -1};
  }
  static AnalyticsCall screenView(std::string name) {
    return {Kind::ScreenView, std::move(name), {}, {}, {}, -1};
  }
  static AnalyticsCall event(std::string category, std::string action, std::string label = "",
                             int value = -1) {
    return {Kind::Event, {}, std::move(category), std::move(action), std::move(label), value};
  }
  bool operator==(const AnalyticsCall&) const = default;
};

std::ostream& operator<<(std::ostream& out, const AnalyticsCall& call);

// Records every call in order. Unsupported, create() yields no tracker; failing, the
// tracker's sends fail.
class FakeAnalyticsClient final : public AnalyticsClient {
 public:
  explicit FakeAnalyticsClient(bool supported = true);

  void setSupported(bool supported) { supported_ = supported; }
  void setFailing(bool failing) { shared_->failing = failing; }
  const std::vector<AnalyticsCall>& calls() const { return shared_->calls; }
  void clear() { shared_->calls.clear(); }

  bool isSupported() const override { return supported_; }
  std::unique_ptr<AnalyticsTrackerClient> create(const std::string& propertyId) override;

  struct Shared {
    std::vector<AnalyticsCall> calls;
    bool failing = false;
  };

 private:
  bool supported_;
  std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
};

}  // namespace platform
