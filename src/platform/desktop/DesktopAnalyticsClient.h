#pragma once

#include "platform/AnalyticsClient.h"

namespace platform {

// The desktop has no analytics client: nothing is sent from it.
class DesktopAnalyticsClient final : public AnalyticsClient {
 public:
  bool isSupported() const override { return false; }
  std::unique_ptr<AnalyticsTrackerClient> create(const std::string&) override { return nullptr; }
};

}  // namespace platform
