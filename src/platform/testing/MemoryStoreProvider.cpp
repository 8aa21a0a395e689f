/*
 * Hands out stores that share ownership of one state, which therefore lives on while any of them
 * is held, and gives tests a view of the raw text beneath.
 */
#include "platform/testing/MemoryStoreProvider.h"

namespace platform {

MemoryStoreProvider::MemoryStoreProvider() : state_(std::make_shared<detail::MemoryStoreState>()) {}

std::unique_ptr<KeyValueStore> MemoryStoreProvider::open(std::string_view name,
                                                         const std::vector<std::string>&) {
  state_->stores[std::string(name)];
  return std::make_unique<MemoryStore>(state_, std::string(name));
}

std::map<std::string, std::string> MemoryStoreProvider::contents(std::string_view name) const {
  // Unlike operator[], find does not create the store it is asked about.
  auto it = state_->stores.find(name);
  if (it == state_->stores.end()) return {};
  return {it->second.begin(), it->second.end()};
}

std::optional<nlohmann::json> MemoryStoreProvider::value(std::string_view name, std::string_view key) const {
  return MemoryStore(state_, std::string(name)).get(key);
}

// Does not go through putAll, so failWrites does not stop it and writeCount does not change.
void MemoryStoreProvider::setRaw(std::string_view name, std::string_view key, std::string text) {
  state_->stores[std::string(name)].insert_or_assign(std::string(key), std::move(text));
}

}  // namespace platform
