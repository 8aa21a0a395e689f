/*
 * Keeps local reminders in a schedule on disk and leaves showing them to a separate agent.
 * Notifying and cancelling both edit the schedule and then tell the agent whether reminders
 * remain. In the other direction, the handoff socket brings word of displayed and selected
 * reminders, which is passed to the listeners. Initialisation must come first, because until it
 * has found a presenter and a data folder the other requests are refused with an error.
 */
#include "platform/desktop/DesktopNotificationService.h"

#include <algorithm>
#include <utility>

#include "platform/Log.h"
#include "platform/desktop/DesktopPaths.h"

namespace platform {

DesktopNotificationService::DesktopNotificationService(const Clock& wallClock, MainLoop& loop,
                                                       std::unique_ptr<NotificationPresenter> presenter,
                                                       std::filesystem::path dataFolder,
                                                       std::unique_ptr<ReminderAgentControl> agent)
    : clock_(wallClock),
      loop_(loop),
      presenter_(std::move(presenter)),
      dataFolder_(std::move(dataFolder)),
      schedule_(dataFolder_ / ReminderSchedule::FILE_NAME),
      agent_(std::move(agent)) {}

DesktopNotificationService::~DesktopNotificationService() = default;

// Runs once; later calls return at once. Missing support is still a success here and shows up as
// an error only when something is requested.
Status DesktopNotificationService::initialise() {
  if (initialised_) return {};
  initialised_ = true;
  supported_ = presenter_->available();
  if (!supported_) return {};
  if (Status folder = DesktopPaths::ensureFolder(dataFolder_); !folder) {
    logError("notifications: ", folder.error());
    supported_ = false;
    return {};
  }
  // Set up before the agent is told of waiting reminders, so that the socket's owner exists by the
  // time the agent acts.
  handoff_ = std::make_unique<ReminderHandoff>(
      loop_, dataFolder_ / ReminderHandoff::SOCKET_NAME,
      [this](const std::string& kind, int id, const std::string& payload) { handedOver(kind, id, payload); });
  // Reminders of an earlier run may be waiting for an agent that is gone.
  if (auto there = schedule_.read(); there && !there.value().reminders.empty()) agent_->scheduleChanged(true);
  return {};
}

Status DesktopNotificationService::unsupported(const char* operation) const {
  const std::string reason =
      std::string("cannot ") + operation +
      (initialised_ ? ": no notification service on the session bus" : ": not initialised");
  logWarning("notifications: ", reason);
  return Error{reason};
}

Status DesktopNotificationService::registerForNotifications() {
  if (!supported_) return unsupported("register");
  return {};
}

// The agent hears of a change only after the schedule was updated without error.
Status DesktopNotificationService::change(const ReminderSchedule::Change& edit) {
  auto updated = schedule_.update(edit);
  if (!updated) return Error{updated.error()};
  agent_->scheduleChanged(!updated.value().reminders.empty());
  return {};
}

Status DesktopNotificationService::notify(int id, const LocalNotice& notice) {
  if (!supported_) return unsupported("notify");
  // Turns the delay into an absolute wall-clock time, so it survives a restart: at 1,000,000 ms, a
  // delay of 5 s gives 1,005,000. A negative delay counts as zero, and the 64-bit maximum widens
  // the value before it is multiplied.
  ScheduledReminder reminder{notice, clock_.wallMs() + std::max<std::int64_t>(0, notice.delaySeconds) * 1000};
  reminder.notice.delaySeconds = 0;
  return change([&](ReminderSchedule::Contents& contents) {
    // A second notice with the same id replaces the first.
    contents.reminders.insert_or_assign(id, reminder);
    return true;
  });
}

Status DesktopNotificationService::cancel(int id) {
  if (!supported_) return unsupported("cancel");
  // One already shown leaves the screen too: the agent closes what is no longer on its list.
  return change([&](ReminderSchedule::Contents& contents) {
    // Both erasures run before the results are combined; a short-circuit in the return would leave
    // the id in the second list.
    const bool pending = contents.reminders.erase(id) > 0;
    const bool shown = contents.onScreen.erase(id) > 0;
    return pending || shown;
  });
}

void DesktopNotificationService::select(int id, const std::string& payload) {
  handedOver(ReminderHandoff::SELECTED, id, payload);
}

void DesktopNotificationService::handedOver(const std::string& kind, int id, const std::string& payload) {
  if (kind == ReminderHandoff::DISPLAYED) {
    // Calls a copy, so a listener may replace or clear the member while it is running.
    auto listener = onDisplayed;
    if (listener) listener(id, DISPLAYED_TYPE, payload);
  } else if (kind == ReminderHandoff::SELECTED) {
    auto listener = onSelected;
    if (listener) listener(id, payload);
  } else {
    logWarning("notifications: the reminder agent sent \"", kind, "\", which means nothing here");
  }
  // A screen may change: the frame after this one is drawn without waiting.
  loop_.wake();
}

}  // namespace platform
