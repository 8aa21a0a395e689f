#pragma once

#include <functional>
#include <string>

namespace vlback {

// The application's buttons call back with their id when they have one and with no
// argument when they have none; an owner that gave only the id form gets an empty id.
inline void callBack(const std::string& id, const std::function<void(const std::string&)>& withId,
                     const std::function<void()>& withoutId) {
  if (id.empty() && withoutId) {
    auto call = withoutId;
    call();
  } else if (withId) {
    auto call = withId;
    call(id);
  }
}

}  // namespace vlback
