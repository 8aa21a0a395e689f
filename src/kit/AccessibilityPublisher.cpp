/*
 * Connects a bridge to a kit in both directions: frames and focus moves lead to publish(), which
 * builds a whole new tree, and client requests come back as node ids that the snapshot resolves to
 * controls. The bridge must outlive this object, whose destructor detaches the callbacks.
 */
#include "kit/AccessibilityPublisher.h"

#include <utility>

#include "kit/Control.h"
#include "kit/FocusManager.h"
#include "kit/Kit.h"
#include "platform/AccessibilityBridge.h"

namespace kit {

AccessibilityPublisher::AccessibilityPublisher(Kit& kit, platform::AccessibilityBridge& bridge,
                                               std::string windowName)
    : kit_(kit), bridge_(bridge), windowName_(std::move(windowName)), snapshot_(kit) {
  bridge_.onListeningChanged = [this](bool listening) {
    if (listening) publish();
  };
  bridge_.onPress = [this](std::uint64_t node) { press(node); };
  bridge_.onFocus = [this](std::uint64_t node) { focus(node); };
  // A bridge that is already listening has no change to report, so the first tree is sent from
  // here.
  if (bridge_.listening()) publish();
}

AccessibilityPublisher::~AccessibilityPublisher() {
  bridge_.onListeningChanged = nullptr;
  bridge_.onPress = nullptr;
  bridge_.onFocus = nullptr;
  // The nodes stand for controls that are about to go.
  if (bridge_.listening()) bridge_.update({});
}

void AccessibilityPublisher::afterFrame(bool drawn) {
  if (!bridge_.listening()) return;
  // The focus may move without anything drawn (the ring shows only after keys).
  const Control* focused = kit_.focusManager().focused();
  if (!drawn && focused == focused_) return;
  publish();
}

void AccessibilityPublisher::publish() {
  if (!bridge_.listening()) return;
  // Remembered for afterFrame(), which compares the address and never looks behind it.
  focused_ = kit_.focusManager().focused();
  bridge_.update(snapshot_.build(windowName_));
}

void AccessibilityPublisher::press(std::uint64_t node) {
  Control* control = snapshot_.controlOf(node);
  // The request may refer to an older tree: the control can be gone or disabled by now.
  if (!control || !control->enabled()) return;
  control->handleNavigationKey(NavigationKey::Enter);
  publish();
}

void AccessibilityPublisher::focus(std::uint64_t node) {
  Control* control = snapshot_.controlOf(node);
  if (!control || !control->isFocusable()) return;
  kit_.focusManager().focus(control);
  publish();
}

}  // namespace kit
