#pragma once

#include <string>

#include "platform/AccessibleNode.h"

namespace kit {

// What a display object that is no control says of itself to someone who cannot see it
// (a graph: an image whose name tells what it shows). The accessible snapshot takes it
// as a node of its own.
class AccessibleDescription {
 public:
  virtual ~AccessibleDescription() = default;
  virtual platform::AccessibleRole accessibleRole() const = 0;
  virtual std::string accessibleDescriptionName() const = 0;
};

}  // namespace kit
