// The model's start on a well-used store: 10,000 pain samples, 50 cached practitioners
// and every exercise's reminder.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/Model.h"
#include "app/utils/LocalStorage.h"
#include "app/utils/Singletons.h"
#include "platform/Log.h"
#include "platform/ManualClock.h"
#include "platform/Services.h"
#include "platform/TimerQueue.h"
#include "platform/testing/FakeHttpClient.h"
#include "platform/testing/FakeNotificationService.h"
#include "platform/testing/FakeReachability.h"
#include "platform/testing/MemoryStoreProvider.h"

namespace {

using nlohmann::json;

constexpr std::int64_t START = 1'389'796'200'000;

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

void fill(platform::MemoryStoreProvider& stores) {
  const auto name = vlback::LocalStorage::STORE_NAME;
  json samples = json::array();
  for (int i = 0; i < 10000; ++i) samples.push_back({{"level", i % 6}, {"time", START - 3600000LL * i}});
  stores.setRaw(name, "recordedPainData_arr", samples.dump());
  json practitioners = json::array();
  for (int i = 1; i <= 50; ++i) practitioners.push_back(practitioner(i));
  stores.setRaw(name, "practitioners_arr", practitioners.dump());
  json reminders = json::array();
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
  stores.setRaw(name, "notifications_dict", reminders.dump());
  stores.setRaw(name, "lastSeenTipIDX", "12");
  stores.setRaw(name, "painLocations_arr", R"(["id_2","id_3","id_7"])");
  stores.setRaw(name, "postcode", R"("N1 9GU")");
}

void BM_ModelInitialise(benchmark::State& state) {
  platform::Log::setStderrEnabled(false);
  platform::ManualClock clock{START, 0};
  platform::TimerQueue timers{clock};
  platform::MemoryStoreProvider stores;
  platform::FakeHttpClient http{timers};
  platform::FakeReachability reachability{timers, true};
  platform::FakeNotificationService notifications;
  platform::Services services;
  services.clock = &clock;
  services.timers = &timers;
  services.stores = &stores;
  services.http = &http;
  services.reachability = &reachability;
  services.notifications = &notifications;
  platform::ServicesScope scope{services};
  fill(stores);
  for (auto _ : state) {
    vlback::Model& model = vlback::Model::getInstance();
    benchmark::DoNotOptimize(model.recordedPainData_arr.data());
    state.PauseTiming();
    if (model.recordedPainData_arr.size() != 10000 || !model.practitioners_arr ||
        model.practitioners_arr->size() != 50 || model.notifications_dict.size() != 20)
      state.SkipWithError("the store was not read as filled");
    vlback::Singletons::destroyAll();
    state.ResumeTiming();
  }
  platform::Log::setStderrEnabled(true);
}
BENCHMARK(BM_ModelInitialise)->Unit(benchmark::kMillisecond);

}  // namespace
