#include "platform/TimerQueue.h"

#include <cassert>
#include <map>
#include <utility>

namespace platform {

namespace detail {

struct TimerEntry {
  std::int64_t intervalMs = 0;  // 0 for a one-shot timer
  std::shared_ptr<TimerQueue::Callback> callback;
};

struct TimerQueueState {
  // Keyed by (due time, id): ids grow, so equal due times keep scheduling order.
  std::map<std::pair<std::int64_t, std::uint64_t>, TimerEntry> entries;
  std::map<std::uint64_t, std::int64_t> dueById;
  std::uint64_t nextId = 1;

  void cancel(std::uint64_t id) {
    auto it = dueById.find(id);
    if (it == dueById.end()) return;
    entries.erase({it->second, id});
    dueById.erase(it);
  }
};

}  // namespace detail

Timer::Timer(Timer&& other) noexcept
    : state_(std::move(other.state_)), id_(std::exchange(other.id_, 0)) {}

Timer& Timer::operator=(Timer&& other) noexcept {
  if (this != &other) {
    cancel();
    state_ = std::move(other.state_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

Timer::~Timer() { cancel(); }

void Timer::cancel() {
  if (auto s = state_.lock()) s->cancel(id_);
  state_.reset();
  id_ = 0;
}

bool Timer::active() const {
  auto s = state_.lock();
  return s && s->dueById.count(id_) > 0;
}

TimerQueue::TimerQueue(Clock& clock)
    : clock_(clock), state_(std::make_shared<detail::TimerQueueState>()) {
  clock_.attach(*this);
}

TimerQueue::~TimerQueue() { clock_.detach(*this); }

Timer TimerQueue::once(std::int64_t delayMs, Callback callback) {
  const std::uint64_t id = state_->nextId++;
  const std::int64_t due = clock_.monotonicMs() + std::max<std::int64_t>(delayMs, 0);
  state_->entries.emplace(std::pair{due, id},
                          detail::TimerEntry{0, std::make_shared<Callback>(std::move(callback))});
  state_->dueById.emplace(id, due);
  return Timer(state_, id);
}

Timer TimerQueue::repeat(std::int64_t intervalMs, Callback callback) {
  assert(intervalMs > 0);
  if (intervalMs <= 0) intervalMs = 1;
  const std::uint64_t id = state_->nextId++;
  const std::int64_t due = clock_.monotonicMs() + intervalMs;
  state_->entries.emplace(
      std::pair{due, id},
      detail::TimerEntry{intervalMs, std::make_shared<Callback>(std::move(callback))});
  state_->dueById.emplace(id, due);
  return Timer(state_, id);
}

void TimerQueue::fireDue() {
  // Keep the state alive even if a callback destroys this queue.
  std::shared_ptr<detail::TimerQueueState> state = state_;
  const std::int64_t now = clock_.monotonicMs();
  while (!state->entries.empty()) {
    auto it = state->entries.begin();
    const auto [due, id] = it->first;
    if (due > now) break;
    detail::TimerEntry entry = std::move(it->second);
    state->entries.erase(it);
    state->dueById.erase(id);
    if (entry.intervalMs > 0) {
      // A system clock may have slept past several intervals: fire once and keep
      // the rhythm from now rather than firing a burst.
      std::int64_t nextDue = due + entry.intervalMs;
      if (nextDue <= now) nextDue = now + entry.intervalMs;
      state->entries.emplace(std::pair{nextDue, id}, entry);
      state->dueById.emplace(id, nextDue);
    }
    auto callback = entry.callback;  // survives the callback cancelling its own timer
    (*callback)();
  }
}

std::optional<std::int64_t> TimerQueue::nextDue() const {
  if (state_->entries.empty()) return std::nullopt;
  return state_->entries.begin()->first.first;
}

std::size_t TimerQueue::pending() const { return state_->entries.size(); }

}  // namespace platform
