#include "platform/MainLoop.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

#include "platform/Log.h"

namespace platform {

// An eventfd that other threads write to end the loop's sleep. Shared with the wake
// handles, so that one outliving the loop writes to a descriptor still open.
struct MainLoop::WakeSignal {
  WakeSignal() : fd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    if (fd < 0)
      logError("main loop: no wake descriptor (", std::strerror(errno), "); it rests a frame at most");
  }
  ~WakeSignal() {
    if (fd >= 0) ::close(fd);
  }
  WakeSignal(const WakeSignal&) = delete;
  WakeSignal& operator=(const WakeSignal&) = delete;

  // A full counter (EAGAIN) or an empty one needs nothing more: either way it says
  // whether a wake is outstanding.
  void ring() const {
    if (fd < 0) return;
    const std::uint64_t one = 1;
    const ssize_t written = ::write(fd, &one, sizeof one);
    static_cast<void>(written);
  }
  void drain() const {
    if (fd < 0) return;
    std::uint64_t count = 0;
    const ssize_t got = ::read(fd, &count, sizeof count);
    static_cast<void>(got);
  }

  const int fd;
};

MainLoop::MainLoop(TimerQueue& timers)
    : timers_(timers),
      steps_(std::make_shared<Steps>()),
      watches_(std::make_shared<Watches>()),
      wakeSignal_(std::make_shared<WakeSignal>()) {}

MainLoop::~MainLoop() = default;

void MainLoop::setWindowEvents(WindowEvents events) {
  window_ = std::move(events);
}

void MainLoop::setWaiter(Waiter waiter) {
  waiter_ = std::move(waiter);
}

std::function<void()> MainLoop::wakeHandle() const {
  return [signal = wakeSignal_] { signal->ring(); };
}

Subscription MainLoop::addStep(Phase phase, Step step) {
  const std::uint64_t id = nextId_++;
  steps_->emplace(phase, std::pair{id, std::move(step)});
  std::weak_ptr<Steps> weak = steps_;
  return Subscription([weak, id] {
    auto steps = weak.lock();
    if (!steps) return;
    for (auto it = steps->begin(); it != steps->end(); ++it) {
      if (it->second.first == id) {
        steps->erase(it);
        return;
      }
    }
  });
}

Subscription MainLoop::watch(int fd, short events, Ready ready) {
  const std::uint64_t id = nextId_++;
  watches_->emplace(id, Watched{fd, events, std::move(ready)});
  std::weak_ptr<Watches> weak = watches_;
  return Subscription([weak, id] {
    if (auto watches = weak.lock()) watches->erase(id);
  });
}

void MainLoop::dispatchReady() {
  if (watches_->empty()) return;
  std::vector<pollfd> fds;
  std::vector<std::uint64_t> ids;
  for (const auto& [id, watched] : *watches_) {
    fds.push_back(pollfd{watched.fd, watched.events, 0});
    ids.push_back(id);
  }
  if (::poll(fds.data(), fds.size(), 0) <= 0) return;
  for (std::size_t i = 0; i < fds.size(); ++i) {
    if (fds[i].revents == 0) continue;
    // An earlier callback may have ended this watch.
    auto it = watches_->find(ids[i]);
    if (it == watches_->end()) continue;
    Ready ready = it->second.ready;
    ready(fds[i].revents);
  }
}

bool MainLoop::runFrame() {
  ++frames_;
  woken_ = false;
  bool busy = false;
  auto runPhase = [&](Phase phase) {
    // Copy the ids first: a step may add or remove steps.
    std::vector<std::uint64_t> ids;
    for (auto [it, end] = steps_->equal_range(phase); it != end; ++it) ids.push_back(it->second.first);
    for (std::uint64_t id : ids) {
      auto [it, end] = steps_->equal_range(phase);
      auto found = std::find_if(it, end, [id](const auto& kv) { return kv.second.first == id; });
      if (found == end) continue;
      Step step = found->second.second;
      busy = step() || busy;
    }
  };
  runPhase(Phase::Input);
  dispatchReady();
  runPhase(Phase::Network);
  runPhase(Phase::Services);
  timers_.fireDue();
  runPhase(Phase::Frame);
  return busy;
}

std::int64_t MainLoop::waitBudget(bool busy) const {
  std::int64_t budget = busy ? FRAME_MS : FOREVER;
  // A window or a wake that cannot be slept on is looked at once a frame.
  if ((window_.pending && window_.fd < 0) || wakeSignal_->fd < 0) budget = FRAME_MS;
  if (auto due = timers_.nextDue()) {
    const std::int64_t untilDue = std::max<std::int64_t>(0, *due - timers_.clock().monotonicMs());
    budget = budget == FOREVER ? untilDue : std::min(budget, untilDue);
  }
  return budget;
}

void MainLoop::waitForEvents(std::int64_t maxWaitMs) {
  if (window_.pending && window_.pending()) return;
  std::vector<pollfd> fds;
  if (wakeSignal_->fd >= 0) fds.push_back(pollfd{wakeSignal_->fd, POLLIN, 0});
  if (window_.fd >= 0) fds.push_back(pollfd{window_.fd, POLLIN, 0});
  for (const auto& [id, watched] : *watches_) fds.push_back(pollfd{watched.fd, watched.events, 0});
  const int timeout = maxWaitMs < 0 ? -1 : static_cast<int>(std::min<std::int64_t>(maxWaitMs, INT_MAX));
  // A signal ends the sleep early (EINTR); the next frame looks at what it left.
  ::poll(fds.data(), fds.size(), timeout);
  wakeSignal_->drain();
}

void MainLoop::turn(std::int64_t maxWaitMs) {
  if (!woken_) {
    std::int64_t budget = waitBudget(busy_);
    if (maxWaitMs != FOREVER) budget = budget == FOREVER ? maxWaitMs : std::min(budget, maxWaitMs);
    if (budget != 0) {
      if (waiter_) {
        waiter_(budget);
      } else {
        waitForEvents(budget);
      }
    }
  }
  busy_ = runFrame();
}

void MainLoop::run() {
  quit_ = false;
  // The first frame comes at once.
  woken_ = true;
  while (!quit_) turn();
}

}  // namespace platform
