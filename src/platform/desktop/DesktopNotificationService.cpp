/*
 * Holds notices until they are due, shows them through the presenter and reports display and
 * selection to the listeners. A notice waits in pending_ until fire takes it; once shown, its
 * payload is kept in shown_ for selected to look up. Until initialise has found the presenter
 * available, requests fail with an error.
 */
#include "platform/desktop/DesktopNotificationService.h"

#include <algorithm>
#include <utility>

#include "platform/Log.h"

namespace platform {

DesktopNotificationService::DesktopNotificationService(TimerQueue& timers, MainLoop& loop,
                                                       std::unique_ptr<NotificationPresenter> presenter)
    : timers_(timers), presenter_(std::move(presenter)) {
  presenter_->onSelected = [this](int id) { selected(id); };
  // Captures the shared flag and the wake handle instead of this, so the flag outlives the service
  // if a call comes late. The flag is set before the wake, so the woken frame finds it.
  presenter_->wakeOnArrival([arrived = arrived_, wake = loop.wakeHandle()] {
    arrived->store(true);
    wake();
  });
  step_ = loop.addStep(MainLoop::Phase::Services, [this] {
    // One arrival makes this step return true for three frames, this one included, and false on
    // the fourth; another arrival restarts the count.
    if (arrived_->exchange(false)) eagerFrames_ = FRAMES_AFTER_ARRIVAL;
    if (initialised_ && supported_) presenter_->pump();
    if (eagerFrames_ == 0) return false;
    --eagerFrames_;
    return true;
  });
}

DesktopNotificationService::~DesktopNotificationService() {
  // The step and the callback both use this, so they are detached before the members go.
  step_.reset();
  presenter_->onSelected = nullptr;
}

Status DesktopNotificationService::initialise() {
  if (!initialised_) {
    // The presenter is asked once, and success is returned either way; isSupported tells the
    // outcome.
    initialised_ = true;
    supported_ = presenter_->available();
  }
  return {};
}

Status DesktopNotificationService::unsupported(const char* operation) const {
  const std::string reason =
      std::string("cannot ") + operation +
      (initialised_ ? ": no notification service on the session bus" : ": not initialised");
  logWarning("notifications: ", reason);
  return Error{reason};
}

Status DesktopNotificationService::registerForNotifications() {
  if (!supported_) return unsupported("register");
  return {};
}

Status DesktopNotificationService::notify(int id, const LocalNotice& notice) {
  if (!supported_) return unsupported("notify");
  const std::int64_t delayMs = std::max<std::int64_t>(0, notice.delaySeconds) * 1000;
  // An id still waiting has its notice and timer replaced, so it fires once, at the new time.
  Pending& pending = pending_[id];
  pending.notice = notice;
  pending.timer = timers_.once(delayMs, [this, id] { fire(id); });
  return {};
}

Status DesktopNotificationService::cancel(int id) {
  if (!supported_) return unsupported("cancel");
  pending_.erase(id);
  shown_.erase(id);
  presenter_->close(id);
  return {};
}

void DesktopNotificationService::fire(int id) {
  auto it = pending_.find(id);
  if (it == pending_.end()) return;
  // Copied because the entry may be erased before the notice is shown.
  const LocalNotice notice = it->second.notice;
  // The next day is scheduled before showing, so a failed show doesn't end the repetition.
  if (notice.repeatInterval == REPEAT_DAILY) {
    it->second.timer = timers_.once(DAY_MS, [this, id] { fire(id); });
  } else {
    pending_.erase(it);
  }
  if (Status shown = presenter_->show(id, notice); !shown) {
    logError("notifications: ", shown.error());
    return;
  }
  shown_.insert_or_assign(id, notice.payload);
  auto listener = onDisplayed;
  if (listener) listener(id, DISPLAYED_TYPE, notice.payload);
}

void DesktopNotificationService::selected(int id) {
  auto it = shown_.find(id);
  const std::string payload = it == shown_.end() ? std::string() : it->second;
  auto listener = onSelected;
  if (listener) listener(id, payload);
}

}  // namespace platform
