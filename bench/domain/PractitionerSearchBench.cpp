// A search reply of 200 practitioners through the model: parsed, converted, and stored
// in the SQLite store, from the reply's arrival to the success callback.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "SampleService.h"
#include "app/AppLifetime.h"
#include "app/Model.h"
#include "app/utils/Network.h"
#include "platform/Log.h"
#include "platform/ManualClock.h"
#include "platform/Services.h"
#include "platform/TimerQueue.h"
#include "platform/desktop/SqliteStoreProvider.h"
#include "platform/testing/FakeHttpClient.h"
#include "platform/testing/FakeNotificationService.h"
#include "platform/testing/FakeReachability.h"

namespace {

using nlohmann::json;

constexpr std::int64_t START = 1'389'796'200'000;
// Both the size of the reply and the number the model must hold after each search.
constexpr std::size_t COUNT = 200;

// The sample service's whole directory, repeated under new ids up to COUNT records.
std::string replyOf200() {
  // A real reply is the template, so its fields outside "data" are kept and only the list is
  // replaced.
  const backend::SampleService service;
  json reply = json::parse(service.search({{"latlong", "53.0,-1.5"}, {"range", "1000"}}));
  const json found = reply.at("data");
  json data = json::array();
  // Cycles through the found records until there are COUNT. If the service found 12, i = 12 would
  // take record 0 again, under id 13. The ids run from 1 to 200, so no two records share one.
  for (std::size_t i = 0; data.size() < COUNT; ++i) {
    json p = found.at(i % found.size());
    p["id"] = std::to_string(i + 1);
    data.push_back(std::move(p));
  }
  reply["data"] = std::move(data);
  return reply.dump();
}

void BM_SearchReply200Practitioners(benchmark::State& state) {
  platform::Log::setStderrEnabled(false);
  const auto folder =
      std::filesystem::temp_directory_path() / ("vlback-bench-search-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  {
    platform::ManualClock clock{START, 0};
    platform::TimerQueue timers{clock};
    platform::FakeHttpClient http{timers};
    http.setBaseUrl(std::string(vlback::Model::apiURL));
    // The reply is built once, before the timing, and each search is answered with the same text.
    http.serve(std::string(vlback::Model::practitionersAPI), replyOf200());
    platform::FakeReachability reachability{timers, true};
    platform::FakeNotificationService notifications;
    platform::SqliteStoreProvider stores(folder);
    platform::Services services;
    services.clock = &clock;
    services.timers = &timers;
    services.stores = &stores;
    services.http = &http;
    services.reachability = &reachability;
    services.notifications = &notifications;
    platform::ServicesScope scope{services};
    // Declared last, after the services and their scope, because the model it brings up works
    // through them.
    std::optional<vlback::AppLifetime> lifetime;
    lifetime.emplace();
    vlback::Model& model = vlback::Model::getInstance();
    // Waits for the model's network state to come online, in at most 50 steps of 100 ms. The 5
    // seconds are virtual, so nothing sleeps, and the wait is over before the timing starts.
    for (int i = 0; i < 50 && !vlback::Network::IS_ONLINE; ++i) clock.advance(100);
    if (!vlback::Network::IS_ONLINE) state.SkipWithError("the network never came online");
    const platform::QueryParams params{{"format", "json"}, {"postcode", "LS1 4AB"}};
    for (auto _ : state) {
      // Fresh for each search. The model may still hold the previous iteration's 200
      // practitioners, so their number alone would not prove that this reply arrived.
      bool received = false;
      model.searchForPractitioners(
          params, [&] { received = true; },
          [&](const std::string& error) { state.SkipWithError(error.c_str()); });
      // The fake client answers through the timer queue, so the reply is delivered here, on this
      // thread. The parsing, converting and storing therefore fall within the timed iteration, and
      // the callbacks run while the locals they capture still exist.
      timers.fireDue();
      if (!received || !model.practitioners_arr || model.practitioners_arr->size() != COUNT) {
        state.SkipWithError("the reply was not taken in");
        break;
      }
    }
    // Takes the model down while the store, the client and the scope still exist; the block's end
    // then closes the store before its folder is removed.
    lifetime.reset();
  }
  std::filesystem::remove_all(folder);
  platform::Log::setStderrEnabled(true);
}
BENCHMARK(BM_SearchReply200Practitioners)->Unit(benchmark::kMillisecond);

}  // namespace
