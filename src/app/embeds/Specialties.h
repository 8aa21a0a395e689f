#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vlback {

struct SpecialtyRecord {
  int id = 0;
  std::string name;
};

// The embedded specialty list ("content/specialties.json"), the fallback of the
// practitioner finder while the store holds no list from the web service.
class Specialties {
 public:
  static const std::vector<SpecialtyRecord>& records();

  // Reads a specialty document; a malformed one is logged and gives an empty list.
  static std::vector<SpecialtyRecord> parse(std::string_view json, std::string_view source);
};

}  // namespace vlback
