#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/MainLoop.h"
#include "platform/NotificationService.h"
#include "platform/Timer.h"
#include "platform/TimerQueue.h"
#include "platform/desktop/NotificationPresenter.h"

namespace platform {

// Local notifications on the desktop: an in-process scheduler on the timer queue,
// so they fire only while the application runs, and a presenter that shows each one
// when it falls due. A delay of zero or less fires at once (on the next round of
// timers); a daily one comes back every 24 hours.
class DesktopNotificationService final : public NotificationService {
 public:
  static constexpr std::int64_t DAY_MS = 24LL * 60 * 60 * 1000;
  static constexpr const char* DISPLAYED_TYPE = "displayed";

  // Frames run without rest after word of an arrival, since the word may come just
  // before the event itself is ready for the presenter.
  static constexpr int FRAMES_AFTER_ARRIVAL = 3;

  DesktopNotificationService(TimerQueue& timers, MainLoop& loop,
                             std::unique_ptr<NotificationPresenter> presenter);
  ~DesktopNotificationService() override;
  DesktopNotificationService(const DesktopNotificationService&) = delete;
  DesktopNotificationService& operator=(const DesktopNotificationService&) = delete;

  Status initialise() override;
  bool isSupported() const override { return supported_; }
  Status registerForNotifications() override;
  Status notify(int id, const LocalNotice& notice) override;
  Status cancel(int id) override;

  std::size_t pendingCount() const { return pending_.size(); }

 private:
  struct Pending {
    LocalNotice notice;
    Timer timer;
  };
  Status unsupported(const char* operation) const;
  void fire(int id);
  void selected(int id);

  TimerQueue& timers_;
  std::unique_ptr<NotificationPresenter> presenter_;
  bool initialised_ = false;
  bool supported_ = false;
  std::map<int, Pending> pending_;
  // Payloads of what was shown, for the selection that may follow.
  std::map<int, std::string> shown_;
  Subscription step_;
  std::shared_ptr<std::atomic<bool>> arrived_ = std::make_shared<std::atomic<bool>>(false);
  int eagerFrames_ = 0;
};

}  // namespace platform
