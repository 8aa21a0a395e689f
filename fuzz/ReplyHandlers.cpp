// Feeds one body to the model's three reply handlers: the announcement, the specialty
// list and the practitioner search.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzWorld.h"
#include "app/AppLifetime.h"
#include "app/Model.h"
#include "platform/Log.h"
#include "platform/ManualClock.h"
#include "platform/Services.h"
#include "platform/TimerQueue.h"
#include "platform/testing/FakeHttpClient.h"
#include "platform/testing/FakeReachability.h"
#include "platform/testing/MemoryStoreProvider.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static FuzzWorld world;
  const std::string body(reinterpret_cast<const char*>(data), size);
  // Fresh doubles each run: nothing one input stored or recorded reaches the next, and
  // nothing stays behind to look like a leak.
  platform::MemoryStoreProvider stores;
  platform::FakeHttpClient http{world.timers};
  platform::FakeReachability reachability{world.timers, true};
  world.services.stores = &stores;
  world.services.http = &http;
  world.services.reachability = &reachability;
  http.setBaseUrl(std::string(vlback::Model::apiURL));
  http.serve(std::string(vlback::Model::announcementAPI), body);
  http.serve(std::string(vlback::Model::specialtiesAPI), body);
  http.serve(std::string(vlback::Model::practitionersAPI), body);

  std::optional<vlback::AppLifetime> lifetime(std::in_place);
  vlback::Model& model = vlback::Model::getInstance();
  model.onAnoucementAvailable = [] {};
  world.clock.advance(0);  // online: the announcement request goes out
  model.getSpecialtiesFromAPI();
  int outcomes = 0;
  model.searchForPractitioners(
      {{"format", "json"}, {"postcode", "SW1A 1AA"}}, [&] { ++outcomes; },
      [&](const std::string& message) { outcomes += message.empty() ? 2 : 3; });
  world.clock.advance(0);
  if (model.practitioners_arr) {
    for (const auto& p : *model.practitioners_arr) model.selectPractitionerViaID(p->id);
  }
  // What was stored must read back at the next start.
  lifetime.emplace();
  vlback::Model::getInstance();
  lifetime.reset();
  world.services = {&world.clock, &world.timers};
  return 0;
}
