#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "platform/NotificationService.h"
#include "platform/Result.h"

namespace platform {

// One reminder the desktop has promised to show: what to show, and when, as a moment of
// the wall clock (so that a suspend or a change of the clock cannot move it).
struct ScheduledReminder {
  LocalNotice notice;  // its delaySeconds is not kept: fireAtMs says when
  std::int64_t fireAtMs = 0;
};

// The desktop notification service's own record of what is pending, shared by the
// application (which adds and cancels) and the reminder agent (which shows, re-arms the
// daily ones and drops the rest). A small private file (0600) in the data folder, always
// replaced whole by a rename, so a reader never sees half of one; every change is made
// under a lock on a file beside it, so two writers never lose each other's change.
class ReminderSchedule {
 public:
  using Entries = std::map<int, ScheduledReminder>;
  struct Contents {
    Entries reminders;  // pending, by identifier
    // Shown by the agent and not yet closed: a cancel takes its identifier away, and the
    // agent then closes it.
    std::set<int> onScreen;
  };
  // Edits the contents in place; returns whether it changed anything (else nothing is
  // written).
  using Change = std::function<bool(Contents&)>;

  static constexpr const char* FILE_NAME = "reminders.json";
  static constexpr std::uintmax_t MAX_BYTES = 1 << 20;

  explicit ReminderSchedule(std::filesystem::path file);

  const std::filesystem::path& file() const { return file_; }

  // What is there: empty when there is no file; an error (logged) when it is damaged.
  Result<Contents> read() const;
  // Reads, changes and writes back under the lock. A damaged file is logged and kept
  // aside (as FILE.damaged) and the change starts from nothing, so one bad write never
  // stops reminders for good. The contents after the change, or why they could not be
  // written.
  Result<Contents> update(const Change& change);

 private:
  Status write(const Contents& contents) const;

  std::filesystem::path file_;
};

}  // namespace platform
