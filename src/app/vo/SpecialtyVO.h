/*
 * Pairs a specialty's number with its name; equality compares both.
 */
#pragma once

#include <cstdint>
#include <string>

namespace vlback {

struct SpecialtyVO {
  std::int32_t id = 0;
  std::string name;

  bool operator==(const SpecialtyVO&) const = default;
};

}  // namespace vlback
