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
  virtual ~KeyValueStore() = default;

  // Every readable key with its value. A stored value that does not parse is left out
  // (and logged).
  virtual std::map<std::string, nlohmann::json> readAll() const = 0;
  virtual std::optional<nlohmann::json> get(std::string_view key) const = 0;

  // Writes the keys as one committed transaction that has reached the disk when the
  // call returns. On failure nothing of it is kept, and what was stored before stays.
  virtual Status put(std::string_view key, const nlohmann::json& value) = 0;
  virtual Status putAll(const std::vector<std::pair<std::string, nlohmann::json>>& values) = 0;
};

// Opens stores by name; a store that does not exist is created empty.
class StoreProvider {
 public:
  virtual ~StoreProvider() = default;
  virtual std::unique_ptr<KeyValueStore> open(std::string_view name) = 0;
};

}  // namespace platform
