/*
 * Keeps each named store as JSON text in one state that every handle shares by pointer. A write
 * dumps the value to text and a read parses it again, so nothing is handed back that did not
 * survive that trip. A batch is checked in full before it changes anything.
 */
#include "platform/testing/MemoryStore.h"

#include <utility>

#include "platform/BoundedJson.h"
#include "platform/Log.h"

namespace platform {

namespace {

// A damaged value costs only its own key: get gives nothing for it and readAll leaves it out,
// while the text stays stored.
std::optional<nlohmann::json> parseStored(const std::string& store, std::string_view key,
                                          const std::string& text) {
  auto value = BoundedJson::parse(text);
  if (!value) {
    logWarning("store ", store, ": value of \"", key, "\" (", text.size(), " bytes) does not parse (",
               BoundedJson::withoutQuote(value.error()), "); read as absent");
    return std::nullopt;
  }
  return std::move(value).value();
}

}  // namespace

MemoryStore::MemoryStore(std::shared_ptr<detail::MemoryStoreState> state, std::string name)
    : state_(std::move(state)), name_(std::move(name)) {}

std::map<std::string, nlohmann::json> MemoryStore::readAll() const {
  std::map<std::string, nlohmann::json> out;
  for (const auto& [key, text] : state_->stores[name_]) {
    if (auto value = parseStored(name_, key, text)) out.emplace(key, std::move(*value));
  }
  return out;
}

std::optional<nlohmann::json> MemoryStore::get(std::string_view key) const {
  // operator[] adds an empty store under a name not seen before, even in this const method, since
  // only the pointer is const.
  const auto& values = state_->stores[name_];
  auto it = values.find(key);
  if (it == values.end()) return std::nullopt;
  return parseStored(name_, key, it->second);
}

Status MemoryStore::put(std::string_view key, const nlohmann::json& value) {
  return putAll({{std::string(key), value}});
}

Status MemoryStore::putAll(const std::vector<std::pair<std::string, nlohmann::json>>& values) {
  if (state_->failWrites) {
    logError("store ", name_, ": write failed (told to fail)");
    return Error{"store " + name_ + ": write failed"};
  }
  for (const auto& [key, value] : values) {
    if (BoundedJson::deeperThan(value)) {
      logError("store ", name_, ": the value of \"", key, "\" nests too deep; write failed");
      return Error{"store " + name_ + ": the value of \"" + key + "\" nests too deep"};
    }
  }
  auto& stored = state_->stores[name_];
  // A key given twice in the batch keeps its last value.
  for (const auto& [key, value] : values) stored.insert_or_assign(key, value.dump());
  // Reached by an empty batch too, which counts as a write.
  ++state_->writes;
  return {};
}

}  // namespace platform
