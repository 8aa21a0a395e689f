#pragma once

#include <cstdint>

namespace vlback {

// One recorded pain sample.
struct PainPointVO {
  std::int32_t level = 0;  // the scale's level minus one: 0 to 5
  std::int64_t time = 0;   // milliseconds since 1970 (UTC)

  bool operator==(const PainPointVO&) const = default;
};

}  // namespace vlback
