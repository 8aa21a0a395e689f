#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/Result.h"

namespace platform {

struct LocalNotice {
  std::string tickerText;
  std::string title;
  std::string body;
  std::string payload;
  bool playSound = true;
  std::string soundName;
  std::int64_t delaySeconds = 0;  // zero or less: at once
  int repeatInterval = 0;         // REPEAT_NONE or REPEAT_DAILY
  bool vibrate = false;
  bool insistent = false;
};

// The device's local notifications. Events have one slot each.
class NotificationService {
 public:
  static constexpr int REPEAT_NONE = 0;
  static constexpr int REPEAT_DAILY = 16;

  virtual ~NotificationService() = default;

  virtual Status initialise() = 0;
  virtual bool isSupported() const = 0;
  virtual Status registerForNotifications() = 0;
  // Schedules, or replaces, the notification with this identifier.
  virtual Status notify(int id, const LocalNotice& notice) = 0;
  virtual Status cancel(int id) = 0;

  std::function<void(int id, const std::string& type, const std::string& payload)> onDisplayed;
  std::function<void(int id, const std::string& payload)> onSelected;
};

}  // namespace platform
