#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/KeyValueStore.h"

namespace platform {

namespace detail {
// What a MemoryStoreProvider keeps: every store by name, each value as its JSON text,
// exactly as a store on disk would hold it.
struct MemoryStoreState {
  std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> stores;
  bool failWrites = false;
  int writes = 0;
};
}  // namespace detail

// One store of a MemoryStoreProvider. Values go through their JSON text both ways, so
// what a test reads back is what a real store would give.
class MemoryStore final : public KeyValueStore {
 public:
  MemoryStore(std::shared_ptr<detail::MemoryStoreState> state, std::string name);

  std::map<std::string, nlohmann::json> readAll() const override;
  std::optional<nlohmann::json> get(std::string_view key) const override;
  Status put(std::string_view key, const nlohmann::json& value) override;
  Status putAll(const std::vector<std::pair<std::string, nlohmann::json>>& values) override;

 private:
  std::shared_ptr<detail::MemoryStoreState> state_;
  std::string name_;
};

}  // namespace platform
