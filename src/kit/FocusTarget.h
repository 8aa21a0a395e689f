#pragma once

#include <cstdint>
#include <string_view>

namespace kit {

// What keyboard focus goes to: typed text and editing keys arrive here while focused.
class FocusTarget {
 public:
  virtual ~FocusTarget() = default;
  virtual void focusChanged(bool focused) = 0;
  virtual void typeText(std::string_view utf8) = 0;
  // An SDL key code; true when the key was used.
  virtual bool pressKey(std::int32_t key) = 0;
};

}  // namespace kit
