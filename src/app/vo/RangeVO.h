#pragma once

#include <cstdint>
#include <string>

namespace vlback {

// A search distance of the range picker.
struct RangeVO {
  std::int32_t distance = 0;  // miles
  std::string name;
};

}  // namespace vlback
