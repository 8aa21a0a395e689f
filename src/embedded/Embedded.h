#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// Files compiled into the binary at build time (content, atlases, fonts, sounds).
// Each is addressed by its name, a relative path such as "content/tips.json".
namespace embedded {

struct File {
  std::string_view name;
  std::span<const unsigned char> bytes;

  // The bytes as text. Every embedded file is followed by a NUL, so data() is also
  // usable as a C string.
  std::string_view text() const {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
  }
};

std::optional<File> find(std::string_view name);

// Every embedded file whose name starts with prefix, in name order.
std::vector<File> list(std::string_view prefix);

namespace detail {
struct Entry {
  const char* name;
  const unsigned char* begin;
  const unsigned char* end;
};
const Entry* entries();
std::size_t entryCount();
}  // namespace detail

}  // namespace embedded
