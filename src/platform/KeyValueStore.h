#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Result.h"

namespace platform {

// A persistent key-value store. Values are JSON: Booleans, numbers (64-bit integers,
// such as millisecond times, are kept exact), strings, lists and records.
class KeyValueStore {
 public:
  // What became of a store that could not be opened as it was and was started afresh
  // from what still read in it.
  struct Salvage {
    std::vector<std::string> kept;
    std::vector<std::string> lost;
  };

  virtual ~KeyValueStore() = default;

  // Set only on the store that a salvage started.
  virtual std::optional<Salvage> salvaged() const { return std::nullopt; }

  // Every readable key with its value. A stored value that does not parse is left out
  // (and logged).
  virtual std::map<std::string, nlohmann::json> readAll() const = 0;
  virtual std::optional<nlohmann::json> get(std::string_view key) const = 0;

  // Writes the keys as one committed transaction that has reached the disk when the
  // call returns. On failure nothing of it is kept, and what was stored before stays.
  virtual Status put(std::string_view key, const nlohmann::json& value) = 0;
  virtual Status putAll(const std::vector<std::pair<std::string, nlohmann::json>>& values) = 0;
};

// Opens stores by name; a store that does not exist is created empty. `knownKeys` are
// the keys a damaged store is searched for one by one, beside those it still lists.
class StoreProvider {
 public:
  virtual ~StoreProvider() = default;
  virtual std::unique_ptr<KeyValueStore> open(std::string_view name,
                                              const std::vector<std::string>& knownKeys = {}) = 0;
};

}  // namespace platform
