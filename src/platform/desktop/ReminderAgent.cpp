/*
 * Brings the reminder schedule and the screen into step in one pass, check(). Inside the
 * schedule's update it sorts out what is cancelled, due or missed and finds the next moment; only
 * after the update does it call the presenter and set the alarm. The presenter's callbacks lead
 * back here: a closed or selected notification leaves shown_ and starts another check, which may
 * find the agent idle.
 */
#include "platform/desktop/ReminderAgent.h"

#include <set>
#include <utility>
#include <vector>

#include "platform/Log.h"
#include "platform/desktop/LateReminderRule.h"

namespace platform {

ReminderAgent::ReminderAgent(ReminderSchedule& schedule, const Clock& clock, NotificationPresenter& presenter)
    : schedule_(schedule), clock_(clock), presenter_(presenter) {
  presenter_.onSelected = [this](int id) { selected(id); };
  presenter_.onClosed = [this](int id) { closed(id); };
}

ReminderAgent::~ReminderAgent() {
  // The callbacks hold this, and the presenter is only borrowed, so it may outlive the agent.
  presenter_.onSelected = nullptr;
  presenter_.onClosed = nullptr;
}

void ReminderAgent::check() {
  using Verdict = LateReminderRule::Verdict;
  const std::int64_t now = clock_.wallMs();
  std::vector<std::pair<int, LocalNotice>> due;
  std::vector<int> cancelled;
  std::int64_t next = NO_ALARM;
  const auto updated = schedule_.update([&](ReminderSchedule::Contents& contents) {
    bool changed = false;
    // What a cancel took off the list leaves the screen.
    for (auto it = shown_.begin(); it != shown_.end();) {
      // This has to come before contents.onScreen is rebuilt from shown_ below, which would put
      // the cancelled identifier back and hide the cancel.
      if (contents.onScreen.count(it->first) == 0) {
        cancelled.push_back(it->first);
        it = shown_.erase(it);
      } else {
        ++it;
      }
    }
    ReminderSchedule::Entries& entries = contents.reminders;
    for (auto it = entries.begin(); it != entries.end();) {
      const int id = it->first;
      ScheduledReminder& r = it->second;
      const Verdict verdict = LateReminderRule::judge(r.fireAtMs, now);
      const bool daily = r.notice.repeatInterval == NotificationService::REPEAT_DAILY;
      if (verdict == Verdict::Show) due.emplace_back(id, r.notice);
      if (verdict == Verdict::Missed) {
        logInfo("reminders: \"", r.notice.title, "\" (", id, ") was due ", (now - r.fireAtMs) / 60000,
                " minutes ago, too late to show",
                daily ? "; it comes again tomorrow" : "; left for the application to turn off");
      }
      if (verdict != Verdict::Wait) {
        changed = true;
        if (!daily) {
          it = entries.erase(it);
          continue;
        }
        // The new moment lies after now, so it can serve as the next alarm. A daily 18:00 reminder
        // checked at 18:10 is shown, at 18:20 it counts as missed, and both times it moves to
        // 18:00 tomorrow.
        r.fireAtMs = LateReminderRule::nextDaily(r.fireAtMs, now);
      }
      if (next == NO_ALARM || r.fireAtMs < next) next = r.fireAtMs;
      ++it;
    }
    // The list is this agent's screen: what an earlier agent left there is gone with it.
    std::set<int> onScreen;
    for (const auto& shown : shown_) onScreen.insert(shown.first);
    // Due reminders are listed before they are shown. One that then fails to show never enters
    // shown_, so the next check takes it off the list.
    for (const auto& shown : due) onScreen.insert(shown.first);
    if (onScreen != contents.onScreen) {
      contents.onScreen = std::move(onScreen);
      changed = true;
    }
    if (entries.empty() && due.empty() && shown_.empty() && onIdle) onIdle();
    return changed;
  });
  if (!updated) logError("reminders: the schedule could not be brought up to date: ", updated.error());
  for (int id : cancelled) {
    logInfo("reminders: reminder ", id, " was cancelled while shown");
    presenter_.close(id);
  }

  bool anyShown = false;
  for (const auto& [id, notice] : due) {
    if (Status shown = presenter_.show(id, notice); !shown) {
      logError("reminders: \"", notice.title, "\" (", id, ") could not be shown: ", shown.error());
      continue;
    }
    anyShown = true;
    logInfo("reminders: showed \"", notice.title, "\" (", id, ")");
    shown_.insert_or_assign(id, notice.payload);
    if (onShown) onShown(id, notice.payload);
  }
  if (armAlarm) armAlarm(next);
  // Everything due failed to show: the check that follows finds nothing due and may end.
  if (!due.empty() && !anyShown && shown_.empty()) check();
}

void ReminderAgent::closed(int id) {
  // An identifier no longer in shown_ is ignored, so a second report of the same closing starts no
  // further check.
  if (shown_.erase(id) == 0) return;
  check();
}

void ReminderAgent::selected(int id) {
  auto it = shown_.find(id);
  if (it == shown_.end()) return;
  logInfo("reminders: reminder ", id, " selected");
  // A copy, because closed() below erases the entry that holds the payload.
  const std::string payload = it->second;
  if (onSelected) onSelected(id, payload);
  // Attended to: it leaves the screen, as a selected notification does on a phone.
  presenter_.close(id);
  // Called directly because a presenter need not report a closing it was asked for:
  // LibnotifyPresenter disconnects its signal when it drops the notification.
  closed(id);
}

}  // namespace platform
