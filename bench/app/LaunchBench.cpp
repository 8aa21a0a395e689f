// The application's launch to its first drawn screen, headless on the software renderer
// and the platform doubles, beside a minimal SDL program that opens the same renderer
// and draws one frame. The 150 ms before the first screen pass on virtual time, so what
// is measured is all the work of the launch on the loop's thread: the store, the
// catalogues, the fonts, the first frames, and also what the launch does inside that wait
// (uploading both atlases, loading the common glyphs of every named text format), which a
// person never waits for. ProcessLaunchBench measures the launch as a person meets it,
// and holds the budget (within 2 x the floor); peak memory should stay within 150 MB (the
// peak_rss_mb counter).
//
// Run with SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software
// SDL_FRAMEBUFFER_ACCELERATION=0.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "app/Main.h"
#include "engine/Engine.h"
#include "host/Application.h"
#include "host/DeviceProfiles.h"
#include "kit/ScreenNavigator.h"
#include "platform/Log.h"
#include "platform/testing/FakePlatform.h"

namespace {

double peakRssMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void launchToFirstScreen(const char* profileName) {
  platform::FakePlatform fake(*host::DeviceProfiles::find(profileName));
  host::Application app(fake.services());
  if (!app.launch().ok()) std::abort();
  while (!(app.root() && app.root()->built())) fake.advance(0);
  fake.advance(vlback::Main::FIRST_SCREEN_DELAY_MS);
  if (!app.root()->nav->activeScreen()) std::abort();
  // The frame after the timer has drawn the first screen.
  benchmark::DoNotOptimize(app.engine().renderer().framesDrawn());
}

void BM_LaunchToFirstScreen(benchmark::State& state, const char* profile) {
  platform::Log::setMinimumLevel(platform::LogLevel::Error);
  for (auto _ : state) launchToFirstScreen(profile);
  state.counters["peak_rss_mb"] = peakRssMb();
}
BENCHMARK_CAPTURE(BM_LaunchToFirstScreen, iphone5, "iphone5")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LaunchToFirstScreen, ipad_retina, "ipad-retina")->Unit(benchmark::kMillisecond);

// The floor: open the same offscreen software renderer at the same size and draw one
// frame.
void BM_MinimalSdlFrame(benchmark::State& state) {
  for (auto _ : state) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 640, 1136, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_SetRenderDrawColor(renderer, 0xDD, 0xDB, 0x00, 0xFF);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
}
BENCHMARK(BM_MinimalSdlFrame)->Unit(benchmark::kMillisecond);

}  // namespace
