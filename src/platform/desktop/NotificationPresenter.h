#pragma once

#include <functional>

#include "platform/NotificationService.h"
#include "platform/Result.h"

namespace platform {

// What shows a due notification to the user; the desktop notification service
// schedules, this presents.
class NotificationPresenter {
 public:
  virtual ~NotificationPresenter() = default;

  // Whether there is anything to show notifications with.
  virtual bool available() = 0;
  // Shows it (replacing one shown under the same identifier) with a default action.
  virtual Status show(int id, const LocalNotice& notice) = 0;
  virtual void close(int id) = 0;
  // Handles what arrived meanwhile (a selection) without blocking.
  virtual void pump() = 0;
  // Given before available(): what the presenter calls, from whichever thread hears it,
  // as soon as something is on its way to pump(), so the loop need not poll for it.
  virtual void wakeOnArrival(std::function<void()> wake) { (void)wake; }

  // The user chose the notification's default action.
  std::function<void(int id)> onSelected;
  // The notification left the screen (dismissed, expired or acted on).
  std::function<void(int id)> onClosed;
};

}  // namespace platform
