/*
 * Tries the rules in order and stops at the first match, so one rule at most applies; an empty
 * base matches nothing.
 */
#include "host/AddressRebase.h"

namespace host {

std::string AddressRebase::move(const std::string& address, bool reverse) const {
  for (const auto& [app, stand] : rules_) {
    const std::string& from = reverse ? stand : app;
    const std::string& to = reverse ? app : stand;
    if (!from.empty() && address.compare(0, from.size(), from) == 0) return to + address.substr(from.size());
  }
  return address;
}

}  // namespace host
