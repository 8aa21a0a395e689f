// The model's start on a well-used store: 10,000 pain samples, 50 cached practitioners
// and every exercise's reminder.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/AppLifetime.h"
#include "app/Model.h"
#include "app/utils/LocalStorage.h"
#include "platform/Log.h"
#include "platform/ManualClock.h"
#include "platform/Services.h"
#include "platform/TimerQueue.h"
#include "platform/desktop/SqliteStoreProvider.h"
#include "platform/testing/FakeHttpClient.h"
#include "platform/testing/FakeNotificationService.h"
#include "platform/testing/FakeReachability.h"
#include "platform/testing/MemoryStoreProvider.h"

namespace {

using nlohmann::json;

// The moment the manual clock starts at, and the newest time in the store: the samples count back
// from it, so none lies in the model's future.
constexpr std::int64_t START = 1'389'796'200'000;

// Every value is a string, the id and the coordinates included. Records differ only in their id,
// and the 400-character description gives each one some bulk to parse.
json practitioner(int id) {
  return {{"id", std::to_string(id)},
          {"specialities", ",5,18,10,"},
          {"latitude", "51.5"},
          {"longitude", "-0.12"},
          {"kestwell", "1"},
          {"quillmere", "0"},
          {"title", "Dr"},
          {"honours", "BSc (Hons)"},
          {"firstname", "Alex"},
          {"surname", "Hale"},
          {"distance", "1.2"},
          {"description", std::string(400, 'd')},
          {"telephone", "020 7946 0000"},
          {"mobile", "07700 900000"},
          {"email", "alex@example.org"},
          {"website", "https://example.org"},
          {"location", "Clinic"},
          {"postcode", "N1 9GU"},
          {"addr1", "1 High Street"},
          {"addr2", ""},
          {"addr3", ""},
          {"city", "London"},
          {"country", "UK"},
          {"county", ""},
          {"fax", ""}};
}

// Writes the whole store through the provider's interface, so the memory and the SQLite benchmarks
// start from the same content. The counts here are repeated in the check in startRepeatedly();
// change both together.
void fill(platform::StoreProvider& provider) {
  json samples = json::array();
  // Newest first, one hour apart, with levels running 0 to 5 and round again: i = 7 gives level 1,
  // seven hours before START. The LL matters, since 3,600,000 x 9,999 is about 36 thousand million
  // and overflows a 32-bit int.
  for (int i = 0; i < 10000; ++i) samples.push_back({{"level", i % 6}, {"time", START - 3600000LL * i}});
  json practitioners = json::array();
  for (int i = 1; i <= 50; ++i) practitioners.push_back(practitioner(i));
  json reminders = json::array();
  // An entry's position in the array equals its id, so ids 0, 14 and 20, which have no reminder,
  // are held by nulls. Dropping the nulls would shift every later entry. The 23 positions less 3
  // nulls leave the 20 reminders that the check expects.
  for (int id = 0; id <= 22; ++id) {
    if (id == 0 || id == 14 || id == 20) {
      reminders.push_back(nullptr);
      continue;
    }
    reminders.push_back({{"idx", id},
                         {"exID", "Ex"},
                         {"isOn", id % 2 == 0},
                         {"title", "Exercise"},
                         {"fireDateHH", "09"},
                         {"fireDateMM", "30"},
                         {"repeatInterval", 16},
                         {"playSound", true},
                         {"vibrate", false},
                         {"fireTime", START - 86400000LL}});
  }
  const platform::Status status = provider.open(vlback::LocalStorage::STORE_NAME)
                                      ->putAll({{"recordedPainData_arr", samples},
                                                {"practitioners_arr", practitioners},
                                                {"notifications_dict", reminders},
                                                {"lastSeenTipIDX", 12},
                                                {"painLocations_arr", json::array({"id_2", "id_3", "id_7"})},
                                                {"postcode", "N1 9GU"}});
  // A start on a store that was not fully written would give a meaningless figure, so the program
  // stops.
  if (!status) std::abort();
}

// One start after another on the same store; each is torn down outside the timing.
void startRepeatedly(benchmark::State& state, platform::StoreProvider& provider) {
  platform::Log::setStderrEnabled(false);
  platform::ManualClock clock{START, 0};
  platform::TimerQueue timers{clock};
  platform::FakeHttpClient http{timers};
  platform::FakeReachability reachability{timers, true};
  platform::FakeNotificationService notifications;
  platform::Services services;
  services.clock = &clock;
  services.timers = &timers;
  services.stores = &provider;
  services.http = &http;
  services.reachability = &reachability;
  services.notifications = &notifications;
  // Declared after the services it publishes and before the lifetime, so that on the way out the
  // lifetime goes first, then the scope, then the services themselves.
  platform::ServicesScope scope{services};
  // Filled once, before the loop: writing the store is not in the figure, and every start reads
  // the same data.
  fill(provider);
  // An optional lets each iteration build and destroy the lifetime at a chosen point, which a
  // plain local could not do with its teardown outside the timing.
  std::optional<vlback::AppLifetime> lifetime;
  for (auto _ : state) {
    lifetime.emplace();
    // Inside the timed part, so whatever the model leaves until it is first asked for is counted
    // too.
    vlback::Model& model = vlback::Model::getInstance();
    benchmark::DoNotOptimize(model.recordedPainData_arr.data());
    state.PauseTiming();
    // Shows that the start really read the store: all 10,000 samples, 50 practitioners and 20
    // reminders. Without it, a key renamed in fill() or in the model would show up as a faster
    // start.
    if (model.recordedPainData_arr.size() != 10000 || !model.practitioners_arr ||
        model.practitioners_arr->size() != 50 || model.notifications_dict.size() != 20)
      state.SkipWithError("the store was not read as filled");
    lifetime.reset();
    state.ResumeTiming();
  }
  platform::Log::setStderrEnabled(true);
}

// Keeps the store in memory, so the gap between this figure and the SQLite one is what the
// database adds to a start.
void BM_ModelInitialise(benchmark::State& state) {
  platform::MemoryStoreProvider stores;
  startRepeatedly(state, stores);
}
BENCHMARK(BM_ModelInitialise)->Unit(benchmark::kMillisecond);

void BM_ModelInitialiseSqlite(benchmark::State& state) {
  // The process id in the name keeps two runs at the same time out of each other's store.
  const auto folder = std::filesystem::temp_directory_path() / ("vlback-bench-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  {
    // The inner block destroys the provider before its folder is deleted below.
    platform::SqliteStoreProvider stores(folder);
    startRepeatedly(state, stores);
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ModelInitialiseSqlite)->Unit(benchmark::kMillisecond);

}  // namespace
