/*
 * Looks up files in the compiled-in entry table, by exact name or by prefix, and hands out views
 * of the table's bytes without copying them.
 */
#include "embedded/Embedded.h"

#include <algorithm>

namespace embedded {

namespace {
File toFile(const detail::Entry& e) {
  return {e.name, {e.begin, static_cast<std::size_t>(e.end - e.begin)}};
}
}  // namespace

std::optional<File> find(std::string_view name) {
  const detail::Entry* all = detail::entries();
  for (std::size_t i = 0; i < detail::entryCount(); ++i) {
    if (name == all[i].name) return toFile(all[i]);
  }
  return std::nullopt;
}

std::vector<File> list(std::string_view prefix) {
  std::vector<File> out;
  const detail::Entry* all = detail::entries();
  for (std::size_t i = 0; i < detail::entryCount(); ++i) {
    if (std::string_view(all[i].name).starts_with(prefix)) out.push_back(toFile(all[i]));
  }
  // Nothing here relies on the table's own order, so the promised name order is made by sorting.
  std::sort(out.begin(), out.end(), [](const File& a, const File& b) { return a.name < b.name; });
  return out;
}

}  // namespace embedded
