#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/Subscription.h"

namespace platform {

// A list of listeners of one kind of event. connect() returns the registration; it ends
// when the Subscription goes, and ending it is safe after the signal itself is gone.
// Listeners may connect or disconnect others, themselves, or destroy the signal's owner
// while an emit is running: a listener removed during an emit is not called after that.
template <class... Args>
class Signal {
 public:
  Signal() = default;
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;

  Subscription connect(std::function<void(Args...)> listener) {
    if (!state_) state_ = std::make_shared<State>();
    const std::size_t id = ++state_->nextId;
    state_->slots.push_back({id, std::make_shared<std::function<void(Args...)>>(std::move(listener))});
    std::weak_ptr<State> weak = state_;
    return Subscription([weak, id] {
      if (auto state = weak.lock()) state->remove(id);
    });
  }

  bool empty() const { return size() == 0; }
  std::size_t size() const {
    return state_ ? static_cast<std::size_t>(std::count_if(state_->slots.begin(), state_->slots.end(),
                                                           [](const Slot& s) { return s.fn != nullptr; }))
                  : 0;
  }

  void emit(Args... args) {
    if (!state_) return;
    // Keeps the slots alive if a listener destroys the signal's owner.
    std::shared_ptr<State> state = state_;
    ++state->emitting;
    const std::size_t count = state->slots.size();
    for (std::size_t i = 0; i < count && i < state->slots.size(); ++i) {
      std::shared_ptr<std::function<void(Args...)>> fn = state->slots[i].fn;
      if (fn) (*fn)(args...);
    }
    if (--state->emitting == 0) state->compact();
  }

 private:
  struct Slot {
    std::size_t id;
    std::shared_ptr<std::function<void(Args...)>> fn;
  };
  struct State {
    std::vector<Slot> slots;
    std::size_t nextId = 0;
    int emitting = 0;

    void remove(std::size_t id) {
      for (Slot& s : slots) {
        if (s.id == id) s.fn.reset();
      }
      if (emitting == 0) compact();
    }
    void compact() {
      std::erase_if(slots, [](const Slot& s) { return !s.fn; });
    }
  };

  std::shared_ptr<State> state_;
};

}  // namespace platform
