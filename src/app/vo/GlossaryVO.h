#pragma once

#include <string>

namespace vlback {

// One glossary entry; the name is kept exactly as stored ("&nbsp;" and trailing blanks).
struct GlossaryVO {
  std::string name;
  std::string description;
};

}  // namespace vlback
