// One tick of the exercise animation on an iPhone 5: the clip moved to its next frame,
// rasterised at the phone's scale less 0.1 and shown in place of the last frame's
// texture, whose pixels go. Goal: under 4 ms a tick. "WithFrame" also draws the screen
// with the new texture (the upload included), as the next frame of the loop does.
//
// Run with SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software
// SDL_FRAMEBUFFER_ACCELERATION=0. The figure to read is "min" (--benchmark_repetitions=10).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <sstream>

#include "app/Main.h"
#include "app/screens/Exercise.h"
#include "engine/Engine.h"
#include "host/Application.h"
#include "host/DeviceProfiles.h"
#include "harness/Driver.h"
#include "kit/ScreenNavigator.h"
#include "platform/Log.h"

namespace {

struct ExerciseOnPhone {
  ExerciseOnPhone() {
    platform::Log::setStderrEnabled(false);
    harness::DriveOptions options;
    options.profile = *host::DeviceProfiles::find("iphone5");
    auto made = harness::Driver::create(options);
    if (!made) return;
    driver = std::move(made).value();
    if (!driver->launch()) return;
    std::ostringstream out;
    for (const char* line : {"wait 150", "show exercises", "wait 400", "tap Arm Swings", "wait 300"}) {
      if (!driver->run(line, out)) return;
    }
    const vlback::Main* root = driver->app().root();
    if (root && root->nav) screen = dynamic_cast<vlback::Exercise*>(root->nav->activeScreen());
  }
  ~ExerciseOnPhone() { platform::Log::setStderrEnabled(true); }

  std::unique_ptr<harness::Driver> driver;
  vlback::Exercise* screen = nullptr;
};

void BM_ExerciseAnimation_Tick(benchmark::State& state) {
  ExerciseOnPhone phone;
  if (!phone.screen || phone.screen->frameCount() < 2) {
    state.SkipWithError("the exercise screen did not open with an animation");
    return;
  }
  for (auto _ : state) phone.screen->renderAnimation();
}

void BM_ExerciseAnimation_TickWithFrame(benchmark::State& state) {
  ExerciseOnPhone phone;
  if (!phone.screen || phone.screen->frameCount() < 2) {
    state.SkipWithError("the exercise screen did not open with an animation");
    return;
  }
  engine::Engine& engine = phone.driver->app().engine();
  for (auto _ : state) {
    phone.screen->renderAnimation();
    engine.requestFrame();
    engine.renderIfNeeded();
  }
}

BENCHMARK(BM_ExerciseAnimation_Tick)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExerciseAnimation_TickWithFrame)->Unit(benchmark::kMillisecond);

}  // namespace
