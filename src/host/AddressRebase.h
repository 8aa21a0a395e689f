#pragma once

#include <string>
#include <utility>
#include <vector>

namespace host {

// Moves addresses from one base to another and back: the first rule whose base an
// address starts with replaces that base. Tests point the application's service at a
// sample service on a free port with it, leaving the application's settings alone.
class AddressRebase {
 public:
  // Each rule: the application's base, and the one that stands in for it.
  explicit AddressRebase(std::vector<std::pair<std::string, std::string>> rules) : rules_(std::move(rules)) {}

  std::string forward(const std::string& address) const { return move(address, false); }
  std::string back(const std::string& address) const { return move(address, true); }

 private:
  std::string move(const std::string& address, bool reverse) const;

  std::vector<std::pair<std::string, std::string>> rules_;
};

}  // namespace host
