#pragma once

#include <string>

namespace vlback {

// A network of practitioners a search can be narrowed to; id is the "membership" value.
struct MembershipVO {
  std::string id;
  std::string name;
};

}  // namespace vlback
