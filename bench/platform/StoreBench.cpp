// The pain-sample list is the largest value the application stores and rewrites on
// every recorded sample, and it is read whole at start.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "platform/Log.h"
#include "platform/desktop/SqliteStoreProvider.h"

namespace {

// Times a 10,000-entry JSON list on its way into and out of an SQLite store in a temporary folder.
// The list is built before timing starts; the write loop puts it under the same key each time,
// while the read loop also opens the store on each pass.
constexpr int SAMPLES = 10'000;

nlohmann::json painSamples() {
  nlohmann::json list = nlohmann::json::array();
  for (int i = 0; i < SAMPLES; ++i) {
    // Widened before multiplying: the last offset, 9,999 hours in milliseconds, is about 36
    // billion and would overflow a 32-bit int.
    list.push_back({{"level", i % 6}, {"time", 1'700'000'000'000LL + std::int64_t{i} * 3'600'000}});
  }
  return list;
}

struct TempFolder {
  std::filesystem::path path;
  TempFolder() {
    // An array, since mkdtemp writes the final name over the X's.
    char pattern[] = "/tmp/vl-bench-XXXXXX";
    path = mkdtemp(pattern);
  }
  ~TempFolder() { std::filesystem::remove_all(path); }
};

void BM_WritePainSamples(benchmark::State& state) {
  // Declared first so that it is destroyed last, after the store and provider using the folder.
  TempFolder folder;
  platform::SqliteStoreProvider provider(folder.path);
  auto store = provider.open("vlback");
  const nlohmann::json samples = painSamples();
  for (auto _ : state) {
    if (!store->put("recordedPainData_arr", samples).ok()) state.SkipWithError("write failed");
  }
}
BENCHMARK(BM_WritePainSamples)->Unit(benchmark::kMillisecond);

void BM_OpenAndReadPainSamples(benchmark::State& state) {
  TempFolder folder;
  platform::SqliteStoreProvider provider(folder.path);
  if (!provider.open("vlback")->put("recordedPainData_arr", painSamples()).ok())
    state.SkipWithError("write failed");
  // After a failed write the loop runs no iterations.
  for (auto _ : state) {
    auto store = provider.open("vlback");
    auto all = store->readAll();
    if (all.at("recordedPainData_arr").size() != SAMPLES) state.SkipWithError("samples lost");
    benchmark::DoNotOptimize(all);
  }
}
BENCHMARK(BM_OpenAndReadPainSamples)->Unit(benchmark::kMillisecond);

}  // namespace
