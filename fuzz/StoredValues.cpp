// Plants arbitrary stored values under the application's twelve keys and starts the
// model on them: whatever the store holds, the start must go through.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzWorld.h"
#include "app/AppLifetime.h"
#include "app/Model.h"
#include "app/utils/LocalStorage.h"
#include "platform/Log.h"
#include "platform/ManualClock.h"
#include "platform/Services.h"
#include "platform/TimerQueue.h"
#include "platform/testing/FakeHttpClient.h"
#include "platform/testing/FakeNotificationService.h"
#include "platform/testing/FakeReachability.h"
#include "platform/testing/MemoryStoreProvider.h"

// The input holds one stored text per key, separated by NUL bytes, in the order of the store's keys
// (LocalStorage::keys()).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static FuzzWorld world;
  // Fresh doubles each run: nothing one input stored or recorded reaches the next, and
  // nothing stays behind to look like a leak.
  platform::MemoryStoreProvider stores;
  platform::FakeHttpClient http{world.timers};
  platform::FakeReachability reachability{world.timers, true};
  platform::FakeNotificationService notifications;
  world.services.stores = &stores;
  world.services.http = &http;
  world.services.reachability = &reachability;
  world.services.notifications = &notifications;
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  for (std::string_view key : vlback::LocalStorage::keys()) {
    if (rest.empty()) break;
    const std::size_t end = rest.find('\0');
    const std::string_view value = rest.substr(0, end);
    if (!value.empty()) stores.setRaw(vlback::LocalStorage::STORE_NAME, key, std::string(value));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }

  std::optional<vlback::AppLifetime> lifetime(std::in_place);
  vlback::Model& model = vlback::Model::getInstance();
  world.clock.advance(0);
  model.recordPainLevel(static_cast<int>(size % 6));
  model.updateSeenTip();
  model.saveNotifications();
  model.getExercisesByPainIDX(static_cast<int>(size % 10));
  if (model.practitioners_arr && !model.practitioners_arr->empty())
    model.selectPractitionerViaID(model.practitioners_arr->back()->id);
  // What the start and the saves wrote must read back.
  lifetime.emplace();
  vlback::Model::getInstance();
  lifetime.reset();
  world.services = {&world.clock, &world.timers};
  return 0;
}
