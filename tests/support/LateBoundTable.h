#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <type_traits>

namespace testing_support {

// How many entries of a table of function pointers are still null: an entry declared
// in the table but never resolved by its loader.
template <class Functions>
std::size_t unresolvedEntries(const Functions& functions) {
  using Entry = void (*)();
  static_assert(std::is_trivially_copyable_v<Functions> && sizeof(Functions) % sizeof(Entry) == 0,
                "a table holds function pointers only");
  std::array<Entry, sizeof(Functions) / sizeof(Entry)> entries{};
  std::memcpy(entries.data(), &functions, sizeof functions);
  return static_cast<std::size_t>(std::count(entries.begin(), entries.end(), nullptr));
}

}  // namespace testing_support
