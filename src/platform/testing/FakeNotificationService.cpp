/*
 * Records notification requests and lets the test deliver them. Registering, notify() and cancel()
 * first pass through refusal() and change nothing when it returns an error; display() and select()
 * skip that gate and call the listeners directly.
 */
#include "platform/testing/FakeNotificationService.h"

#include "platform/Log.h"

namespace platform {

Status FakeNotificationService::refusal(const char* operation) const {
  std::string reason;
  // Checked first, so this reason wins when the service is unsupported as well.
  if (failing_) {
    reason = std::string(operation) + " failed";
  } else if (!supported_) {
    reason = "local notifications are not supported";
  } else {
    return {};
  }
  logError("notifications: ", reason);
  return Error{reason};
}

Status FakeNotificationService::initialise() {
  // Counts failed attempts too; lack of support alone does not make this call fail.
  ++initialised_;
  return failing_ ? refusal("initialise") : Status{};
}

Status FakeNotificationService::registerForNotifications() {
  if (Status s = refusal("register"); !s) return s;
  ++registered_;
  return {};
}

Status FakeNotificationService::notify(int id, const LocalNotice& notice) {
  if (Status s = refusal("notify"); !s) return s;
  scheduled_.insert_or_assign(id, notice);
  return {};
}

Status FakeNotificationService::cancel(int id) {
  if (Status s = refusal("cancel"); !s) return s;
  scheduled_.erase(id);
  cancelled_.push_back(id);
  return {};
}

bool FakeNotificationService::display(int id) {
  auto it = scheduled_.find(id);
  if (it == scheduled_.end()) return false;
  // Copied before the erase, which destroys the notice; the listener may also reschedule or cancel
  // the same identifier.
  const std::string payload = it->second.payload;
  if (it->second.repeatInterval == REPEAT_NONE) scheduled_.erase(it);
  auto listener = onDisplayed;
  if (listener) listener(id, DISPLAYED_TYPE, payload);
  return true;
}

void FakeNotificationService::select(int id, const std::string& payload) {
  auto listener = onSelected;
  if (listener) listener(id, payload);
}

}  // namespace platform
