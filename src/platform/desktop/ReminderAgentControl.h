#pragma once

namespace platform {

// What the desktop notification service asks of the reminder agent's side once the
// schedule has changed.
class ReminderAgentControl {
 public:
  virtual ~ReminderAgentControl() = default;
  // With reminders pending: the agent running (started if none is) and the login entry
  // in place. With none: the login entry gone (the agent ends by itself).
  virtual void scheduleChanged(bool pending) = 0;
};

}  // namespace platform
