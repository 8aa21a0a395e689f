// The pain graph showing a month that holds 10,000 stored samples: choosing the month's
// samples, drawing them and rasterising artwork and plot into a new texture, as each
// press of an arrow or a time button does. Goal: under 15 ms a rendering.
//
// "Month" renders the full month again; "NextEmptyMonth" walks on into months without
// samples, the cheapest case, for comparison. The widths are the graph's on a phone
// (iPhone 5) and on a tablet (iPad with a Retina display). The figure to read is "min",
// the quickest of several repetitions (--benchmark_repetitions=10).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

#include "app/AppLifetime.h"
#include "app/ui/PainGraf.h"
#include "app/utils/DateUtils.h"
#include "platform/Log.h"
#include "platform/ManualClock.h"
#include "platform/Services.h"

namespace {

using vlback::DateUtils;
using vlback::PainPointVO;

constexpr int SAMPLES = 10'000;

struct GraphBench {
  GraphBench() {
    setenv("TZ", "Europe/London", 1);
    tzset();
    platform::Log::setStderrEnabled(false);
    clock.setWallMs(DateUtils::make(2014, 0, 15, 14, 30));
    services.clock = &clock;
    // Spread over January 2014, the levels wandering as a person's would.
    const std::int64_t start = DateUtils::make(2014, 0, 1);
    const std::int64_t span = DateUtils::make(2014, 1, 1) - start;
    samples.reserve(SAMPLES);
    for (int i = 0; i < SAMPLES; ++i) samples.push_back({(i * 7 / 13) % 6, start + span * i / SAMPLES});
  }
  ~GraphBench() { platform::Log::setStderrEnabled(true); }

  // The month graph at the benchmark's width, showing January; null (the run skipped)
  // when it cannot be made.
  std::unique_ptr<vlback::PainGraf> monthGraph(benchmark::State& state) {
    auto graph = vlback::PainGraf::create("month", static_cast<double>(state.range(0)), samples);
    if (!graph) {
      state.SkipWithError(graph.error().c_str());
      return nullptr;
    }
    graph.value()->renderDefaultData();
    return std::move(graph).value();
  }

  platform::ManualClock clock;
  platform::Services services;
  platform::ServicesScope scope{services};
  vlback::AppLifetime lifetime;  // the graphics library that makes the artwork lives in it
  std::vector<PainPointVO> samples;
};

// On a shared machine the quickest of several runs is the figure least bent by others' work.
double quickest(const std::vector<double>& runs) {
  return *std::min_element(runs.begin(), runs.end());
}

void BM_PainGraf_Month(benchmark::State& state) {
  GraphBench bench;
  const auto graph = bench.monthGraph(state);
  if (!graph) return;
  if (graph->selectedSamples().size() != SAMPLES) {
    state.SkipWithError("the month does not hold every sample");
    return;
  }
  // Renders the same month again, as choosing the month scale that is showing does.
  for (auto _ : state) graph->changeDataRange("month");
}

BENCHMARK(BM_PainGraf_Month)
    ->Arg(576)
    ->Arg(1382)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", quickest);

void BM_PainGraf_NextEmptyMonth(benchmark::State& state) {
  GraphBench bench;
  const auto graph = bench.monthGraph(state);
  if (!graph) return;
  for (auto _ : state) graph->renderNextData();
}
BENCHMARK(BM_PainGraf_NextEmptyMonth)
    ->Arg(576)
    ->Arg(1382)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", quickest);

}  // namespace
