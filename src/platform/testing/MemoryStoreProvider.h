#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/KeyValueStore.h"
#include "platform/testing/MemoryStore.h"

namespace platform {

// Stores held in memory for tests and the headless driver. Stores opened by the same
// name share their values, as files on disk would; a test sees every stored key.
class MemoryStoreProvider final : public StoreProvider {
 public:
  MemoryStoreProvider();

  std::unique_ptr<KeyValueStore> open(std::string_view name,
                                      const std::vector<std::string>& knownKeys = {}) override;

  // While set, every write fails (and is logged), keeping what was stored.
  void setFailWrites(bool fail) { state_->failWrites = fail; }
  // Stored JSON text by key; empty for a store never written.
  std::map<std::string, std::string> contents(std::string_view name) const;
  std::optional<nlohmann::json> value(std::string_view name, std::string_view key) const;
  // Plants a value as raw text, which need not parse (a damaged value).
  void setRaw(std::string_view name, std::string_view key, std::string text);
  // Successful writes so far (put and putAll each count once).
  int writeCount() const { return state_->writes; }

 private:
  std::shared_ptr<detail::MemoryStoreState> state_;
};

}  // namespace platform
