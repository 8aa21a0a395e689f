// The launch as a person meets it: the whole `vlback --exit-after-first-frame` process
// (loading, start-up, the first screen drawn, exit) beside the floor, `sdl_first_frame`, a
// process that opens the same renderer and draws one frame. The two are started in turn
// so machine load hits both alike. The application waits a deliberate 150 ms before its
// first screen; `launch_ms` is its wall time without that wait, and the budget is
// `over_floor` <= 2 with `peak_mb` (the application's peak resident memory) <= 150.
//
// Runs the renderer headless (offscreen video, software renderer, no framebuffer
// acceleration) whatever the caller's environment says.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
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
  double wallMs = 0;
  double peakMb = 0;
};

// Starts `argv` with the headless renderer and waits for it; aborts the benchmark on a
// failed start or a non-zero exit, since a figure for a broken launch means nothing.
Run runProcess(std::vector<std::string> argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
  std::vector<char*> args;
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) std::abort();
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) std::abort();
  const auto end = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::abort();
  return {std::chrono::duration<double, std::milli>(end - start).count(),
          static_cast<double>(usage.ru_maxrss) / 1024.0};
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

void BM_ProcessLaunch(benchmark::State& state, const char* profile) {
  const std::vector<std::string> floorArgs = floorCommand(profile);
  std::vector<double> app;
  std::vector<double> floor;
  double peak = 0;
  for (auto _ : state) {
    const Run a = runProcess({VLBACK_EXE, "--device", profile, "--exit-after-first-frame"});
    const Run f = runProcess(floorArgs);
    app.push_back(a.wallMs - vlback::Main::FIRST_SCREEN_DELAY_MS);
    floor.push_back(f.wallMs);
    peak = std::max(peak, a.peakMb);
    state.SetIterationTime((a.wallMs + f.wallMs) / 1000.0);
  }
  state.counters["launch_ms"] = median(app);
  state.counters["floor_ms"] = median(floor);
  state.counters["over_floor"] = median(app) / median(floor);
  state.counters["peak_mb"] = peak;
}
BENCHMARK_CAPTURE(BM_ProcessLaunch, iphone5, "iphone5")->UseManualTime()->Iterations(15);
BENCHMARK_CAPTURE(BM_ProcessLaunch, android_small, "android-small")->UseManualTime()->Iterations(15);
BENCHMARK_CAPTURE(BM_ProcessLaunch, ipad_retina, "ipad-retina")->UseManualTime()->Iterations(15);
BENCHMARK_CAPTURE(BM_ProcessLaunch, desktop, "desktop")->UseManualTime()->Iterations(15);

}  // namespace
