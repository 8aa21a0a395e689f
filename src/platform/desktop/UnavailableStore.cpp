/*
 * Refuses every write with an error carrying the stored reason; put goes through putAll, so both
 * log and answer alike.
 */
#include "platform/desktop/UnavailableStore.h"

#include "platform/Log.h"

namespace platform {

Status UnavailableStore::put(std::string_view key, const nlohmann::json& value) {
  return putAll({{std::string(key), value}});
}

Status UnavailableStore::putAll(const std::vector<std::pair<std::string, nlohmann::json>>&) {
  logError("store unavailable, write dropped: ", reason_);
  return Error{"store unavailable: " + reason_};
}

}  // namespace platform
