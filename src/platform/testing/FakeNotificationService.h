#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/NotificationService.h"

namespace platform {

// Local notifications that are only recorded. The test delivers them (display) and
// selects them (select) itself.
class FakeNotificationService final : public NotificationService {
 public:
  static constexpr const char* DISPLAYED_TYPE = "displayed";

  explicit FakeNotificationService(bool supported = true) : supported_(supported) {}

  void setSupported(bool supported) { supported_ = supported; }
  // While set, every operation fails (and is logged).
  void setFailing(bool failing) { failing_ = failing; }

  // Scheduled and not cancelled nor delivered (a daily one stays), by identifier.
  const std::map<int, LocalNotice>& scheduled() const { return scheduled_; }
  const std::vector<int>& cancelled() const { return cancelled_; }
  int initialiseCount() const { return initialised_; }
  int registerCount() const { return registered_; }

  // Delivers a scheduled notification: raises "displayed" with its payload. False when
  // nothing is scheduled under the identifier.
  bool display(int id);
  // The user selects a notification: raises "selected".
  void select(int id, const std::string& payload);

  Status initialise() override;
  bool isSupported() const override { return supported_; }
  Status registerForNotifications() override;
  Status notify(int id, const LocalNotice& notice) override;
  Status cancel(int id) override;

 private:
  Status refusal(const char* operation) const;

  bool supported_;
  bool failing_ = false;
  int initialised_ = 0;
  int registered_ = 0;
  std::map<int, LocalNotice> scheduled_;
  std::vector<int> cancelled_;
};

}  // namespace platform
