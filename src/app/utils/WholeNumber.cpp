#include "app/utils/WholeNumber.h"

#include <cmath>

namespace vlback {

std::optional<std::int64_t> wholeNumber(const nlohmann::json& v, std::int64_t min, std::int64_t max) {
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(max)) return std::nullopt;
    return static_cast<std::int64_t>(u);
  }
  if (v.is_number_integer()) {
    const auto n = v.get<std::int64_t>();
    if (n < min || n > max) return std::nullopt;
    return n;
  }
  if (v.is_number_float()) {
    const double d = v.get<double>();
    // The bounds as reals: 2^63 itself is not below the top, so the test is strict there.
    if (!std::isfinite(d) || d != std::trunc(d) || d < static_cast<double>(min) ||
        d >= static_cast<double>(max) + 1.0)
      return std::nullopt;
    return static_cast<std::int64_t>(d);
  }
  return std::nullopt;
}

}  // namespace vlback
