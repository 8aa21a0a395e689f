#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vlback {

struct GlossaryEntry {
  // As stored: "&nbsp;" entities and a trailing space are part of the name.
  std::string name;
  std::string description;
};

// The glossary ("content/glossary.json": an array of {"name", "description"}), in the
// stored order, which is the order the glossary screen shows.
class GlossaryTerms {
 public:
  static const std::vector<GlossaryEntry>& entries();

  // Reads a glossary document; a malformed one is logged and gives an empty list.
  static std::vector<GlossaryEntry> parse(std::string_view json, std::string_view source);
};

}  // namespace vlback
