/*
 * Holds a callback that ends a registration and runs it at most once, on reset, destruction or
 * assignment of another subscription.
 */
#pragma once

#include <functional>
#include <utility>

namespace platform {

// Ends a registration (a listener, a loop step, a network-change watch) when it goes.
class [[nodiscard]] Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> end) : end_(std::move(end)) {}
  // A moved-from std::function has an unspecified value; the exchange leaves the source definitely
  // empty.
  Subscription(Subscription&& other) noexcept : end_(std::exchange(other.end_, nullptr)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      reset();
      end_ = std::exchange(other.end_, nullptr);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { reset(); }

  void reset() {
    // end_ is emptied before the call, so a callback that reaches reset() again finds nothing to
    // run.
    if (end_) std::exchange(end_, nullptr)();
  }
  explicit operator bool() const { return static_cast<bool>(end_); }

 private:
  std::function<void()> end_;
};

}  // namespace platform
