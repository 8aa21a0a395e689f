#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vlback {

// One step of the six-step pain scale.
struct PainStrengthVO {
  std::int32_t level = 0;  // 1 to 6
  std::string name;
  std::string description;

  // The scale, level 1 first.
  static std::vector<PainStrengthVO> scale();
};

}  // namespace vlback
