// What serving a screen reader costs when the screen changes: building the accessible
// snapshot of the new screen from the display tree and working out the events from the
// screen before, for the home menu and the glossary (the longest list of names). Paid only
// while an assistive technology listens.
//
// Run with SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software
// SDL_FRAMEBUFFER_ACCELERATION=0.
#include <benchmark/benchmark.h>

#include <sstream>

#include "host/Application.h"
#include "host/DriveOptions.h"
#include "host/Driver.h"
#include "kit/AccessibleSnapshot.h"
#include "platform/AccessibleEvent.h"
#include "platform/Log.h"

namespace {

void BM_AccessibleSnapshot(benchmark::State& state, const char* from, const char* to) {
  platform::Log::setMinimumLevel(platform::LogLevel::Error);
  auto options = host::DriveOptions::parse({"--device", "iphone5", "--offline"});
  auto made = options ? host::Driver::create(std::move(options).value())
                      : platform::Result<std::unique_ptr<host::Driver>>(platform::Error{options.error()});
  if (!made || !made.value()->launch()) {
    state.SkipWithError("the application did not start");
    return;
  }
  host::Driver& driver = *made.value();
  std::ostringstream ignored;
  const std::string showFrom = std::string("show ") + from;
  const std::string showTo = std::string("show ") + to;
  for (const char* line : {"wait 150", "wait 16", "tap I Accept", "tap Skip this step", "wait 800",
                           "tap-name close", showFrom.c_str(), "wait 400"}) {
    if (!driver.run(line, ignored)) {
      state.SkipWithError(line);
      return;
    }
  }
  kit::AccessibleSnapshot snapshot(driver.app().kit());
  const platform::AccessibleTree before = snapshot.build("Back pain");
  if (!driver.run(showTo, ignored) || !driver.run("wait 400", ignored)) {
    state.SkipWithError(showTo.c_str());
    return;
  }
  std::size_t nodes = 0;
  std::size_t events = 0;
  for (auto _ : state) {
    const platform::AccessibleTree after = snapshot.build("Back pain");
    const auto changes = platform::eventsBetween(before, after);
    nodes = after.nodes().size();
    events = changes.size();
    benchmark::DoNotOptimize(changes.data());
  }
  state.counters["nodes"] = static_cast<double>(nodes);
  state.counters["events"] = static_cast<double>(events);
}
BENCHMARK_CAPTURE(BM_AccessibleSnapshot, home, "glossary", "home")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_AccessibleSnapshot, glossary, "home", "glossary")->Unit(benchmark::kMicrosecond);

}  // namespace
