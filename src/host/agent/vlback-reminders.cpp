// The reminder agent: shows the desktop's pending reminders when they fall due, whether or
// not the application runs, and ends when none is left. It sleeps between reminders: woken
// only by its wall-clock alarm, a change of the schedule file or the notification server.
#include <atomic>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "platform/Log.h"
#include "platform/MainLoop.h"
#include "platform/SystemClock.h"
#include "platform/TimerQueue.h"
#include "platform/desktop/AutostartEntry.h"
#include "platform/desktop/DesktopPaths.h"
#include "platform/desktop/DetachedProcess.h"
#include "platform/desktop/FileChangeWatch.h"
#include "platform/desktop/LibnotifyPresenter.h"
#include "platform/desktop/RealTimeAlarm.h"
#include "platform/desktop/ReminderAgent.h"
#include "platform/desktop/ReminderAgentLauncher.h"
#include "platform/desktop/ReminderHandoff.h"
#include "platform/desktop/ReminderSchedule.h"
#include "platform/desktop/SingleInstanceLock.h"

namespace {

constexpr const char* APPLICATION = "vlback";
constexpr const char* LOG_NAME = "reminders.log";
// Frames run without rest after word of an arrival, since the word may come just before
// the event itself is ready for the presenter.
constexpr int FRAMES_AFTER_ARRIVAL = 3;

}  // namespace

int main(int argc, char**) {
  using namespace platform;
  if (argc > 1) {
    std::fprintf(stderr, "usage: vlback-reminders (started by the application, or with the session)\n");
    return 1;
  }
  const std::filesystem::path data = DesktopPaths::dataFolder();
  // The log, the lock, the schedule and the socket all lie in this folder, so it has to exist
  // before any of them is opened.
  if (Status folder = DesktopPaths::ensureFolder(data); !folder) {
    std::fprintf(stderr, "vlback-reminders: %s\n", folder.error().c_str());
    return 1;
  }
  Log::setMinimumLevel(Log::buildLevel());
  if (!Log::openFile(data / LOG_NAME)) logWarning("reminders: no log file in ", data.string());

  // Held until the agent goes idle, so that two agents don't show the same reminders. Finding it
  // taken is an ordinary outcome and ends with success.
  auto lock = SingleInstanceLock::take(data / ReminderAgentLauncher::LOCK_NAME);
  if (!lock) {
    logInfo("reminders: another reminder agent runs");
    return 0;
  }
  const std::filesystem::path folder = DetachedProcess::ownFolder();
  SystemClock clock;
  TimerQueue timers(clock);
  MainLoop loop(timers);
  LibnotifyPresenter presenter("Back pain", folder);
  // Shared with the callback, which thus keeps the flag alive for as long as it exists itself. The
  // flag is set before the wake, so the loop finds it set when it comes round.
  auto arrived = std::make_shared<std::atomic<bool>>(false);
  presenter.wakeOnArrival([arrived, wake = loop.wakeHandle()] {
    arrived->store(true);
    wake();
  });
  if (!presenter.available()) {
    logWarning("reminders: the reminder agent does not start: no notification server to show reminders with");
    return 1;
  }

  ReminderSchedule schedule(data / ReminderSchedule::FILE_NAME);
  ReminderAgent agent(schedule, clock, presenter);
  const AutostartEntry autostart(AutostartEntry::fileFor(ReminderAgentLauncher::PROGRAM),
                                 ReminderAgentLauncher::TITLE, folder / ReminderAgentLauncher::PROGRAM);
  const std::filesystem::path socket = data / ReminderHandoff::SOCKET_NAME;
  // The alarm and the file watch both just ask the agent to check again; neither decides what is
  // due.
  RealTimeAlarm alarm(loop, [&] { agent.check(); });
  FileChangeWatch watch(loop, schedule.file(), [&] { agent.check(); });
  if (!alarm.ok() || !watch.ok()) return 1;

  // These hooks must be in place before the first check() below, which may already need them.
  agent.armAlarm = [&](std::int64_t at) { alarm.arm(at); };
  // The lock goes first, so that an agent started from now on can take it while this one winds
  // down.
  agent.onIdle = [&] {
    lock->release();
    if (Status removed = autostart.keep(false); !removed) logWarning("reminders: ", removed.error());
    loop.quit();
  };
  agent.onShown = [&](int id, const std::string& payload) {
    // Only a running application wants to hear it.
    (void)ReminderHandoff::send(socket, ReminderHandoff::DISPLAYED, id, payload);
  };
  agent.onSelected = [&](int id, const std::string& payload) {
    // A failed hand-over is taken to mean that no application is running, so one is started with
    // the reminder's number and payload on its command line.
    const Status handed = ReminderHandoff::send(socket, ReminderHandoff::SELECTED, id, payload);
    if (handed) {
      logInfo("reminders: handed reminder ", id, " to the running application");
      return;
    }
    auto started =
        DetachedProcess::start(folder / APPLICATION, {"--launch-notification", std::to_string(id), payload});
    if (!started) {
      logError("reminders: cannot open reminder ", id, ": ", started.error());
      return;
    }
    logInfo("reminders: started ", APPLICATION, " (pid ", started.value(), ") on reminder ", id);
  };

  int eagerFrames = 0;
  // Returning true asks for another frame at once. After an arrival the count goes 3, 2, 1, 0 over
  // three such frames, and a fourth pump returns false and lets the loop sleep. A further arrival
  // meanwhile sets the count back to 3.
  auto pump = loop.addStep(MainLoop::Phase::Services, [&] {
    if (arrived->exchange(false)) eagerFrames = FRAMES_AFTER_ARRIVAL;
    presenter.pump();
    if (eagerFrames == 0) return false;
    --eagerFrames;
    return true;
  });
  logInfo("reminders: the reminder agent runs");
  // Catches up with whatever fell due before the start. With nothing left it can call onIdle
  // straight away, hence the test before the loop is entered.
  agent.check();
  if (!loop.quitting()) loop.run();
  logInfo("reminders: nothing left to remind of; the reminder agent ends");
  return 0;
}
