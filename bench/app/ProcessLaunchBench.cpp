// The launch as a person meets it: `vlback --exit-after-first-frame` started as a process
// of its own, beside the floor, `sdl_first_frame`, a process that opens the same renderer
// and draws one frame. The two are started in turn so machine load hits both alike.
//
// `launch_ms` runs from the start of the process (loading included) to the moment the
// first screen's frame has been presented, less the application's deliberate 150 ms wait
// before that screen; `floor_ms` from the start of the floor to its frame. The budget is
// `over_floor` <= 2 with `peak_mb` (the application's peak resident memory) <= 150. A
// preloaded library (present_clock) reports when each SDL_RenderPresent returns, so
// neither program is changed for the measurement. The same three figures for the whole
// process, exit included, are `process_ms`, `process_floor_ms` and `process_over_floor`.
//
// Beside them, for the 640 x 1136 phone (iphone5), the Qt Quick peer's `home` page of the
// same shape (../shared/peers/qtquick, built by its `measure` into /tmp/qtquick-peer-build
// or $QTQUICK_PEER_BUILD), run in turn with the application in the same benchmark: its own
// figures from exec to first frame and its peak memory are `peer_first_frame_ms` and
// `peer_peak_mb`; the goals are `process_over_peer` <= 0.5 and `peak_over_peer` <= 1.2. A
// peer not built is said in the benchmark's label, and those counters are left out.
//
// Runs the renderer headless (offscreen video, software renderer, no framebuffer
// acceleration) whatever the caller's environment says.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/LayoutRules.h"
#include "app/Main.h"
#include "host/DeviceProfiles.h"
#include "host/WindowFit.h"
#include "platform/DeviceProfile.h"

extern char** environ;

namespace {

struct Run {
  double frameMs = 0;  // from the start to the last frame presented
  double wallMs = 0;   // from the start to the end of the process
  double peakMb = 0;
};

constexpr int PRESENT_FD = 3;

std::int64_t nowNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return std::int64_t{t.tv_sec} * 1000000000 + t.tv_nsec;
}

// Starts `argv` with the headless renderer and waits for it; aborts the benchmark on a
// failed start, a non-zero exit or no frame presented, since a figure for a broken
// launch means nothing.
Run runProcess(std::vector<std::string> argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
  setenv("LD_PRELOAD", PRESENT_CLOCK, 1);
  setenv("VL_PRESENT_FD", std::to_string(PRESENT_FD).c_str(), 1);
  int presents[2];
  if (pipe2(presents, O_CLOEXEC) != 0) std::abort();
  std::vector<char*> args;
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, presents[1], PRESENT_FD);
  const std::int64_t start = nowNs();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  unsetenv("LD_PRELOAD");
  close(presents[1]);
  if (spawned != 0) std::abort();
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) std::abort();
  const std::int64_t end = nowNs();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::abort();
  // The records of every present, read once the program is gone (a pipe holds far more).
  std::int64_t lastPresent = 0;
  std::int64_t record = 0;
  while (read(presents[0], &record, sizeof record) == static_cast<ssize_t>(sizeof record))
    lastPresent = record;
  close(presents[0]);
  if (lastPresent <= start) std::abort();
  return {static_cast<double>(lastPresent - start) / 1e6, static_cast<double>(end - start) / 1e6,
          static_cast<double>(usage.ru_maxrss) / 1024.0};
}

// The peer's home page, or nothing when it is not built. Each run sits idle for its own
// idle measurement after its first frame; only the first frame and the peak are taken.
std::string peerBinary() {
  const char* dir = std::getenv("QTQUICK_PEER_BUILD");
  const std::filesystem::path bin =
      std::filesystem::path(dir && *dir ? dir : "/tmp/qtquick-peer-build") / "qtquick-peer";
  std::error_code ec;
  return std::filesystem::is_regular_file(bin, ec) ? bin.string() : std::string();
}

// The number after "name": in the peer's one JSON line.
std::optional<double> jsonNumber(const std::string& line, const std::string& name) {
  const std::size_t at = line.find("\"" + name + "\":");
  if (at == std::string::npos) return std::nullopt;
  return std::strtod(line.c_str() + at + name.size() + 3, nullptr);
}

struct PeerRun {
  double firstFrameMs = 0;
  double peakMb = 0;
};

// Runs the peer headless (offscreen platform, software scene graph, no scaling) and reads
// its report; aborts on a failed run, as runProcess() does.
PeerRun runPeer(const std::string& binary) {
  const std::string command =
      "QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software QT_SCALE_FACTOR=1 "
      "QT_ENABLE_HIGHDPI_SCALING=0 '" +
      binary + "' home 2>/dev/null";
  FILE* out = popen(command.c_str(), "r");
  if (!out) std::abort();
  std::string report;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, out)) report += buffer;
  if (pclose(out) != 0) std::abort();
  const auto frame = jsonNumber(report, "first_frame_ms");
  const auto peak = jsonNumber(report, "peak_rss_mb");
  if (!frame || !peak) std::abort();
  return {*frame, *peak};
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The floor opens what the application ends up showing: the profile's stage in its
// layout orientation, in a window fitted to the (offscreen) display.
std::vector<std::string> floorCommand(const char* profileName) {
  const platform::DeviceProfile profile = *host::DeviceProfiles::find(profileName);
  platform::PixelSize stage = host::DeviceProfiles::stageIn(profile, profile.startOrientation);
  const bool portrait = platform::isPortrait(profile.startOrientation);
  const vlback::InitDecision init = vlback::LayoutRules::decideInit(
      {profile.manufacturer, profile.osName, profile.runtimeVersion, profile.resolution.width,
       profile.resolution.height, profile.dpi, stage.width, stage.height, portrait});
  if (init.turn != vlback::InitDecision::Turn::None)
    stage = platform::inOrientation(stage, init.turn == vlback::InitDecision::Turn::ToPortrait);
  SDL_Rect usable{0, 0, 0, 0};
  if (SDL_Init(SDL_INIT_VIDEO) == 0) {
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 0, 0};
    SDL_Quit();
  }
  const platform::PixelSize window = host::WindowFit::fit(stage, {usable.w, usable.h});
  return {FLOOR_EXE, std::to_string(stage.width), std::to_string(stage.height), std::to_string(window.width),
          std::to_string(window.height)};
}

void BM_ProcessLaunch(benchmark::State& state, const char* profile, bool besidePeer) {
  const std::vector<std::string> floorArgs = floorCommand(profile);
  const double wait = vlback::Main::FIRST_SCREEN_DELAY_MS;
  const std::string peer = besidePeer ? peerBinary() : std::string();
  std::vector<double> app, floor, appProcess, floorProcess, peerFrame, peerPeak;
  double peak = 0;
  int iteration = 0;
  for (auto _ : state) {
    // Every third iteration: each peer run idles three seconds after its frame.
    if (!peer.empty() && iteration++ % 3 == 0) {
      const PeerRun p = runPeer(peer);
      peerFrame.push_back(p.firstFrameMs);
      peerPeak.push_back(p.peakMb);
    }
    const Run a = runProcess({VLBACK_EXE, "--device", profile, "--exit-after-first-frame"});
    const Run f = runProcess(floorArgs);
    app.push_back(a.frameMs - wait);
    floor.push_back(f.frameMs);
    appProcess.push_back(a.wallMs - wait);
    floorProcess.push_back(f.wallMs);
    peak = std::max(peak, a.peakMb);
    state.SetIterationTime((a.wallMs + f.wallMs) / 1000.0);
  }
  state.counters["launch_ms"] = median(app);
  state.counters["floor_ms"] = median(floor);
  state.counters["over_floor"] = median(app) / median(floor);
  state.counters["process_ms"] = median(appProcess);
  state.counters["process_floor_ms"] = median(floorProcess);
  state.counters["process_over_floor"] = median(appProcess) / median(floorProcess);
  state.counters["peak_mb"] = peak;
  if (!besidePeer) return;
  if (peer.empty()) {
    state.SetLabel("Qt Quick peer not built: run ../shared/peers/qtquick/measure");
    return;
  }
  const double peerPeakMb = *std::max_element(peerPeak.begin(), peerPeak.end());
  state.counters["peer_first_frame_ms"] = median(peerFrame);
  state.counters["peer_peak_mb"] = peerPeakMb;
  state.counters["process_over_peer"] = median(appProcess) / median(peerFrame);
  state.counters["peak_over_peer"] = peak / peerPeakMb;
}
BENCHMARK_CAPTURE(BM_ProcessLaunch, iphone5, "iphone5", true)->UseManualTime()->Iterations(15);
BENCHMARK_CAPTURE(BM_ProcessLaunch, android_small, "android-small", false)->UseManualTime()->Iterations(15);
BENCHMARK_CAPTURE(BM_ProcessLaunch, ipad_retina, "ipad-retina", false)->UseManualTime()->Iterations(15);
BENCHMARK_CAPTURE(BM_ProcessLaunch, desktop, "desktop", false)->UseManualTime()->Iterations(15);

}  // namespace
