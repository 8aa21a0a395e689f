#pragma once

#include <cstdint>
#include <string>

#include "kit/AccessibleSnapshot.h"

namespace platform {
class AccessibilityBridge;
}

namespace kit {

class Kit;

// Keeps an accessibility bridge's snapshot in step with a kit's stage and carries out
// what its clients ask: a press reaches a control the way Enter on it would (the same
// events a tap makes), a focus request moves the keyboard focus. While the bridge has no
// listener it builds nothing.
class AccessibilityPublisher {
 public:
  AccessibilityPublisher(Kit& kit, platform::AccessibilityBridge& bridge, std::string windowName);
  ~AccessibilityPublisher();
  AccessibilityPublisher(const AccessibilityPublisher&) = delete;
  AccessibilityPublisher& operator=(const AccessibilityPublisher&) = delete;

  // After every frame: drawn means something on the stage changed, and then the clients
  // are told what.
  void afterFrame(bool drawn);
  // A snapshot now (a client started listening, or asked for something).
  void publish();

 private:
  void press(std::uint64_t node);
  void focus(std::uint64_t node);

  Kit& kit_;
  platform::AccessibilityBridge& bridge_;
  std::string windowName_;
  AccessibleSnapshot snapshot_;
  const Control* focused_ = nullptr;
};

}  // namespace kit
