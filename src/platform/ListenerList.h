#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/Subscription.h"

namespace platform {

// Listeners registered through RAII subscriptions. A listener may add or end
// listeners (its own included) while being called, and a subscription may outlive
// the list.
template <class... Args>
class ListenerList {
 public:
  using Listener = std::function<void(Args...)>;

  [[nodiscard]] Subscription add(Listener listener) {
    const std::uint64_t id = state_->nextId++;
    state_->listeners.emplace(id, std::move(listener));
    std::weak_ptr<State> weak = state_;
    return Subscription([weak, id] {
      if (auto state = weak.lock()) state->listeners.erase(id);
    });
  }

  // Calls every listener registered now and still registered when its turn comes.
  void notify(Args... args) const {
    std::shared_ptr<State> state = state_;
    std::vector<std::uint64_t> ids;
    ids.reserve(state->listeners.size());
    for (const auto& entry : state->listeners) ids.push_back(entry.first);
    for (std::uint64_t id : ids) {
      auto it = state->listeners.find(id);
      if (it == state->listeners.end()) continue;
      Listener listener = it->second;
      listener(args...);
    }
  }

  std::size_t size() const { return state_->listeners.size(); }
  bool empty() const { return state_->listeners.empty(); }

 private:
  struct State {
    std::map<std::uint64_t, Listener> listeners;
    std::uint64_t nextId = 1;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace platform
