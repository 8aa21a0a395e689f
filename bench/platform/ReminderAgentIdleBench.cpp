// The reminder agent between reminders: the process `vlback-reminders` with one reminder an
// hour away, watched for 10 s of real time. Counters: `cpu_pct`, its CPU time over the wall
// time (0 is the goal: it sleeps on its alarm and its file watch), `wakeups`, its main
// thread's context switches meanwhile, and `rss_mb` / `peak_rss_mb`, its resident memory
// (under 15 MB).
//
// It needs a session bus with a notification server, as the agent does, for instance:
//   xvfb-run -a dbus-run-session -- sh -c 'dunst & sleep 0.5;
//     build/bench/bench_platform --benchmark_filter=ReminderAgentIdle'
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/SystemClock.h"
#include "platform/desktop/LibnotifyPresenter.h"
#include "platform/desktop/ReminderSchedule.h"

extern char** environ;

namespace {

// utime + stime of the process, in clock ticks.
long cpuTicks(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The command name may hold spaces: the fields are counted from its closing parenthesis.
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string skip;
  for (int i = 3; i < 14; ++i) fields >> skip;
  long user = 0;
  long system = 0;
  fields >> user >> system;
  return user + system;
}

// A "Key: value" of /proc/PID/status (or of a thread's), as a number.
long statusField(const std::string& file, const std::string& key) {
  std::ifstream in(file);
  std::string line;
  long total = 0;
  while (std::getline(in, line)) {
    if (line.rfind(key, 0) == 0) total += std::stol(line.substr(line.find(':') + 1));
  }
  return total;
}

bool logSays(const std::filesystem::path& log, const std::string& text) {
  std::ifstream in(log);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return all.find(text) != std::string::npos;
}

void BM_ReminderAgentIdle(benchmark::State& state) {
  if (!platform::LibnotifyPresenter("bench", "/nonexistent").available()) {
    state.SkipWithError("no notification server on the session bus");
    return;
  }
  char pattern[] = "/tmp/vl-agent-bench-XXXXXX";
  if (!mkdtemp(pattern)) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::filesystem::path root(pattern);
  setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
  const std::filesystem::path data = root / "data" / "vlback";
  std::filesystem::create_directories(data);
  std::filesystem::permissions(data, std::filesystem::perms::owner_all);
  platform::ReminderSchedule schedule(data / platform::ReminderSchedule::FILE_NAME);
  const std::int64_t inAnHour = platform::SystemClock().wallMs() + 3'600'000;
  (void)schedule.update([&](platform::ReminderSchedule::Contents& e) {
    platform::ScheduledReminder r;
    r.notice.title = r.notice.body = r.notice.tickerText = "Arm Swings";
    r.notice.payload = "ArmSwings";
    r.fireAtMs = inAnHour;
    e.reminders.emplace(3, r);
    return true;
  });

  for (auto _ : state) {
    pid_t pid = -1;
    char* argv[] = {const_cast<char*>(REMINDER_AGENT_EXE), nullptr};
    if (posix_spawn(&pid, REMINDER_AGENT_EXE, nullptr, nullptr, argv, environ) != 0) {
      state.SkipWithError("the agent did not start");
      break;
    }
    for (int i = 0; i < 100 && !logSays(data / "reminders.log", "the reminder agent runs"); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const std::string status = "/proc/" + std::to_string(pid) + "/status";
    const std::string mainThread =
        "/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/status";
    const long ticksBefore = cpuTicks(pid);
    const long switchesBefore = statusField(mainThread, "voluntary_ctxt_switches") +
                                statusField(mainThread, "nonvoluntary_ctxt_switches");
    const auto wallBefore = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(10));
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
    state.counters["cpu_pct"] = 100.0 * static_cast<double>(cpuTicks(pid) - ticksBefore) /
                                static_cast<double>(sysconf(_SC_CLK_TCK)) / wall;
    state.counters["wakeups"] =
        static_cast<double>(statusField(mainThread, "voluntary_ctxt_switches") +
                            statusField(mainThread, "nonvoluntary_ctxt_switches") - switchesBefore);
    state.counters["rss_mb"] = static_cast<double>(statusField(status, "VmRSS")) / 1024.0;
    state.counters["peak_rss_mb"] = static_cast<double>(statusField(status, "VmHWM")) / 1024.0;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
  }
  std::error_code ignored;
  std::filesystem::remove_all(root, ignored);
}
BENCHMARK(BM_ReminderAgentIdle)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
