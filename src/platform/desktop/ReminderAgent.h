#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/Clock.h"
#include "platform/desktop/NotificationPresenter.h"
#include "platform/desktop/ReminderSchedule.h"

namespace platform {

// The reminder agent's work, apart from its process: keeps the promises of the schedule
// on the wall clock. Each check shows what is due (at most LateReminderRule's grace
// late), drops what was missed by more, moves a daily reminder on to its next day, and
// asks for an alarm at the next moment. Between checks it does nothing; what wakes it
// (the alarm, a change of the schedule file, a change of the clock) is its owner's.
class ReminderAgent {
 public:
  static constexpr std::int64_t NO_ALARM = -1;

  ReminderAgent(ReminderSchedule& schedule, const Clock& clock, NotificationPresenter& presenter);
  ~ReminderAgent();
  ReminderAgent(const ReminderAgent&) = delete;
  ReminderAgent& operator=(const ReminderAgent&) = delete;

  void check();
  // Reminders shown and not yet closed: their selection may still come.
  std::size_t onScreen() const { return shown_.size(); }

  // The wall-clock moment of the next check, or NO_ALARM.
  std::function<void(std::int64_t wallMs)> armAlarm;
  std::function<void(int id, const std::string& payload)> onShown;
  std::function<void(int id, const std::string& payload)> onSelected;
  // Nothing pending and nothing on screen. Called with the schedule still locked, so that
  // a reminder added meanwhile either is seen by this check or finds the agent gone.
  std::function<void()> onIdle;

 private:
  void closed(int id);
  void selected(int id);

  ReminderSchedule& schedule_;
  const Clock& clock_;
  NotificationPresenter& presenter_;
  std::map<int, std::string> shown_;  // payloads, for the selection
};

}  // namespace platform
