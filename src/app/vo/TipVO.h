#pragma once

#include <string>

namespace vlback {

// One tip of the day; idx is its position in the embedded list.
struct TipVO {
  int idx = 0;
  std::string copy;
};

}  // namespace vlback
