#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/Clock.h"
#include "platform/MainLoop.h"
#include "platform/NotificationService.h"
#include "platform/desktop/NotificationPresenter.h"
#include "platform/desktop/ReminderAgentControl.h"
#include "platform/desktop/ReminderHandoff.h"
#include "platform/desktop/ReminderSchedule.h"

namespace platform {

// Local notifications on the desktop, kept as a phone's system keeps them: apart from the
// application. Each notify and cancel rewrites the schedule file in the data folder, at
// moments of the wall clock; the reminder agent (a process of its own, started through the
// agent control) shows them when they fall due, whether or not the application still runs.
// While it runs, the application hears from the agent what was shown and selected.
class DesktopNotificationService final : public NotificationService {
 public:
  static constexpr const char* DISPLAYED_TYPE = "displayed";

  // wallClock gives the moments; the presenter says whether a notification server is there
  // to show them.
  DesktopNotificationService(const Clock& wallClock, MainLoop& loop,
                             std::unique_ptr<NotificationPresenter> presenter,
                             std::filesystem::path dataFolder, std::unique_ptr<ReminderAgentControl> agent);
  ~DesktopNotificationService() override;
  DesktopNotificationService(const DesktopNotificationService&) = delete;
  DesktopNotificationService& operator=(const DesktopNotificationService&) = delete;

  Status initialise() override;
  bool isSupported() const override { return supported_; }
  Status registerForNotifications() override;
  Status notify(int id, const LocalNotice& notice) override;
  Status cancel(int id) override;

  // A selection that reached the application from outside: the reminder that launched it.
  void select(int id, const std::string& payload);

  const ReminderSchedule& schedule() const { return schedule_; }

 private:
  Status unsupported(const char* operation) const;
  Status change(const ReminderSchedule::Change& edit);
  void handedOver(const std::string& kind, int id, const std::string& payload);

  const Clock& clock_;
  MainLoop& loop_;
  std::unique_ptr<NotificationPresenter> presenter_;
  std::filesystem::path dataFolder_;
  ReminderSchedule schedule_;
  std::unique_ptr<ReminderAgentControl> agent_;
  std::unique_ptr<ReminderHandoff> handoff_;
  bool initialised_ = false;
  bool supported_ = false;
};

}  // namespace platform
