#pragma once

#include <memory>
#include <string>

#include "platform/Result.h"

namespace platform {

// The default tracker of an analytics client created with a property identifier.
class AnalyticsTrackerClient {
 public:
  virtual ~AnalyticsTrackerClient() = default;
  virtual Status sendScreenView(const std::string& name) = 0;
  virtual Status sendEvent(const std::string& category, const std::string& action, const std::string& label,
                           int value) = 0;
};

class AnalyticsClient {
 public:
  virtual ~AnalyticsClient() = default;
  virtual bool isSupported() const = 0;
  virtual std::unique_ptr<AnalyticsTrackerClient> create(const std::string& propertyId) = 0;
};

}  // namespace platform
