#pragma once

#include <functional>
#include <utility>

namespace kit {

// Calls a callback field through a copy: the callback may dispose of the object that
// holds the field (a tap that closes its screen), which must not destroy the function
// while it runs. An empty field does nothing.
template <class Signature, class... Args>
void notify(const std::function<Signature>& callback, Args&&... args) {
  if (!callback) return;
  const std::function<Signature> copy = callback;
  copy(std::forward<Args>(args)...);
}

}  // namespace kit
