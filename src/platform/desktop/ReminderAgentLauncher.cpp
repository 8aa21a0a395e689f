/*
 * Keeps the login entry and the running agent in line with whether reminders are pending. The
 * entry is updated on each call, while a process is started only if reminders are pending and the
 * agent's lock is free.
 */
#include "platform/desktop/ReminderAgentLauncher.h"

#include <unistd.h>

#include <utility>

#include "platform/Log.h"
#include "platform/desktop/DetachedProcess.h"
#include "platform/desktop/SingleInstanceLock.h"

namespace platform {

ReminderAgentLauncher::ReminderAgentLauncher(std::filesystem::path program, std::filesystem::path dataFolder,
                                             std::filesystem::path autostartFile)
    : program_(std::move(program)),
      lock_(std::move(dataFolder) / LOCK_NAME),
      autostart_(std::move(autostartFile), TITLE, program_) {}

void ReminderAgentLauncher::scheduleChanged(bool pending) {
  // A login entry for a program that is not there would only fail at every login.
  const bool installed = ::access(program_.c_str(), X_OK) == 0;
  if (Status kept = autostart_.keep(pending && installed); !kept) logWarning("reminders: ", kept.error());
  if (!pending || SingleInstanceLock::held(lock_)) return;
  if (auto started = DetachedProcess::start(program_, {}); !started) {
    logError("reminders: no reminder agent, so no reminder will be shown: ", started.error());
    return;
  }
  logInfo("reminders: started the reminder agent ", program_.string());
}

}  // namespace platform
