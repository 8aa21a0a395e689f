// The home screen left alone: the loop of the application, on the software renderer, for
// 3 s of real time after the tip of the day is closed. The virtual clock follows the real
// one while the loop waits, so its timers fall due as they would. Counters: `frames` drawn
// meanwhile (none is the goal: nothing changes), `cpu_pct`, the process's CPU time over
// the wall time (under 1 % of one core), and `loop_turns`, how often the loop woke (the
// one turn for the quitting timer when nothing else is due).
//
// Run with SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software
// SDL_FRAMEBUFFER_ACCELERATION=0.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <sstream>

#include "engine/Engine.h"
#include "host/Application.h"
#include "harness/DriveOptions.h"
#include "harness/Driver.h"
#include "platform/testing/FakePlatform.h"

namespace {

double cpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_IdleHome(benchmark::State& state) {
  auto options = harness::DriveOptions::parse({"--device", "iphone5", "--offline"});
  auto made = options ? harness::Driver::create(std::move(options).value())
                      : platform::Result<std::unique_ptr<harness::Driver>>(platform::Error{options.error()});
  if (!made || !made.value()->launch()) {
    state.SkipWithError("the application did not start");
    return;
  }
  harness::Driver& driver = *made.value();
  std::ostringstream ignored;
  for (const char* line :
       {"wait 150", "wait 16", "tap I Accept", "tap Skip this step", "wait 800", "expect-text Tip of the day",
        "tap-name close", "expect-no-text Tip of the day", "wait 500"}) {
    if (!driver.run(line, ignored)) {
      state.SkipWithError(line);
      return;
    }
  }
  platform::FakePlatform& fake = driver.fake();
  fake.loop.setWaiter([&fake](std::int64_t ms) {
    const auto from = std::chrono::steady_clock::now();
    fake.loop.waitForEvents(ms);
    fake.clock.advance(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - from)
            .count());
  });
  const engine::Renderer& renderer = driver.app().engine().renderer();
  for (auto _ : state) {
    const std::uint64_t framesBefore = renderer.framesDrawn();
    const std::uint64_t loopsBefore = fake.loop.frameCount();
    auto end = fake.timers.once(3000, [&fake] { fake.loop.quit(); });
    const double cpuBefore = cpuSeconds();
    const auto wallBefore = std::chrono::steady_clock::now();
    fake.loop.run();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
    state.counters["frames"] = static_cast<double>(renderer.framesDrawn() - framesBefore);
    state.counters["cpu_pct"] = 100.0 * (cpuSeconds() - cpuBefore) / wall;
    state.counters["loop_turns"] = static_cast<double>(fake.loop.frameCount() - loopsBefore);
  }
}
BENCHMARK(BM_IdleHome)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
