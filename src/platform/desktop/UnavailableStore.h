#pragma once

#include <string>

#include "platform/KeyValueStore.h"

namespace platform {

// Stands in for a store whose file could not be opened nor replaced: the application
// runs, reads nothing, and every write is reported as failed.
class UnavailableStore final : public KeyValueStore {
 public:
  explicit UnavailableStore(std::string reason) : reason_(std::move(reason)) {}

  std::map<std::string, nlohmann::json> readAll() const override { return {}; }
  std::optional<nlohmann::json> get(std::string_view) const override { return std::nullopt; }
  Status put(std::string_view key, const nlohmann::json& value) override;
  Status putAll(const std::vector<std::pair<std::string, nlohmann::json>>& values) override;

 private:
  std::string reason_;
};

}  // namespace platform
