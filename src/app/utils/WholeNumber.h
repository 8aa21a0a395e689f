#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

namespace vlback {

// A whole number within [min, max] from a stored or received value, written either as an
// integer or as a real with nothing after the point (7.0, not 7.5); nothing for any
// other value.
std::optional<std::int64_t> wholeNumber(const nlohmann::json& value, std::int64_t min, std::int64_t max);

}  // namespace vlback
