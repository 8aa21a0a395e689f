#pragma once

#include <filesystem>

#include "platform/desktop/AutostartEntry.h"
#include "platform/desktop/ReminderAgentControl.h"

namespace platform {

// The desktop's reminder agent as the application sees it: a program beside its own,
// started detached when reminders are pending and no agent holds the lock in the data
// folder, and a login entry that starts it with the next session.
class ReminderAgentLauncher final : public ReminderAgentControl {
 public:
  static constexpr const char* PROGRAM = "vlback-reminders";
  static constexpr const char* LOCK_NAME = "reminders-agent.lock";
  static constexpr const char* TITLE = "Back pain reminders";

  ReminderAgentLauncher(std::filesystem::path program, std::filesystem::path dataFolder,
                        std::filesystem::path autostartFile);

  void scheduleChanged(bool pending) override;

 private:
  std::filesystem::path program_;
  std::filesystem::path lock_;
  AutostartEntry autostart_;
};

}  // namespace platform
