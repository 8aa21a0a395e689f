#pragma once

#include <cstdint>
#include <memory>

namespace platform {

namespace detail {
struct TimerQueueState;
}

// Handle to a scheduled callback. Destroying the handle (or calling cancel) cancels it;
// a handle may outlive its queue, and then does nothing.
class [[nodiscard]] Timer {
 public:
  Timer() = default;
  Timer(Timer&& other) noexcept;
  Timer& operator=(Timer&& other) noexcept;
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;
  ~Timer();

  void cancel();
  // True while the callback is still to run (a one-shot timer that fired is inactive).
  bool active() const;

 private:
  friend class TimerQueue;
  Timer(std::weak_ptr<detail::TimerQueueState> state, std::uint64_t id) : state_(std::move(state)), id_(id) {}
  std::weak_ptr<detail::TimerQueueState> state_;
  std::uint64_t id_ = 0;
};

}  // namespace platform
