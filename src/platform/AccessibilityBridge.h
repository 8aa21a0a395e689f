#pragma once

#include <cstdint>
#include <functional>

#include "platform/AccessibleTree.h"

namespace platform {

// Serves what the window shows to assistive technologies (screen readers, switch
// access). The application hands it a snapshot after every change that matters; the
// bridge tells its clients what changed. Requests from a client (press a node, move the
// focus to it) arrive on the main loop through the callbacks.
//
// While no assistive technology listens, listening() is false, and the application
// builds no snapshot at all.
class AccessibilityBridge {
 public:
  virtual ~AccessibilityBridge() = default;

  virtual bool listening() const = 0;
  // Replaces the snapshot; the bridge works out and sends the events.
  virtual void update(AccessibleTree tree) = 0;
  // The window gained or lost the keyboard.
  virtual void windowActivated(bool active) = 0;
  // Where the window's pixels are on the screen, and how many of them one unit of the
  // snapshot's rectangles covers (an emulated screen is drawn scaled).
  virtual void setWindowPlacement(int screenX, int screenY, double scale) = 0;

  // A client started or stopped listening: a snapshot is wanted now, or not any more.
  std::function<void(bool listening)> onListeningChanged;
  std::function<void(std::uint64_t node)> onPress;
  std::function<void(std::uint64_t node)> onFocus;
};

}  // namespace platform
