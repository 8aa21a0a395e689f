/*
 * Schedules and cancels reminders through the platform's notification service and records which
 * one the user opened. The constructor sets the service up and installs the handlers.
 * sendNotification passes a record's idx and exID along as id and payload, and onSelected stores
 * the id and payload it receives before telling the listener.
 */
#include "app/utils/LocalNotification.h"

#include <limits>

#include "app/AppLifetime.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/NotificationService.h"
#include "platform/Services.h"

namespace vlback {

namespace {

// Null when the platform provides no notifications, so each caller checks the result before using
// it.
platform::NotificationService* service() {
  return platform::Services::current().notifications;
}

void logFailure(const platform::Status& status) {
  if (!status) platform::logError("ERROR:", status.error());
}

}  // namespace

LocalNotification::LocalNotification(Blocker, bool viaGetInstance) {
  AppLifetime::checkConstruction<LocalNotification>(viaGetInstance);
  auto* notifications = service();
  if (!notifications) {
    platform::logError("ERROR:", "no local notification service");
    return;
  }
  // A failed initialise is logged but does not end the setup; isSupported decides whether handlers
  // are installed.
  logFailure(notifications->initialise());
  isSupported = notifications->isSupported();
  if (!isSupported) return;
  notifications->onDisplayed = [](int id, const std::string& type, const std::string& payload) {
    platform::logDebug(type, "::[", id, "]::", payload);
  };
  notifications->onSelected = [this](int id, const std::string& payload) { onSelected(id, payload); };
  logFailure(notifications->registerForNotifications());
}

LocalNotification::~LocalNotification() {
  // Checked first because service() goes through the current Services, which may already be gone
  // at shutdown.
  if (!platform::Services::installed()) return;
  if (auto* notifications = service(); notifications && isSupported) {
    notifications->onDisplayed = nullptr;
    // This handler captures this object and must not outlive it.
    notifications->onSelected = nullptr;
  }
}

LocalNotification& LocalNotification::getInstance() {
  return AppLifetime::current().obtain<LocalNotification>(
      [] { return std::make_unique<LocalNotification>(Blocker{}, true); });
}

void LocalNotification::onSelected(int id, const std::string& payload) {
  // The fields are set before the callback runs, so the listener can read which reminder was
  // chosen.
  startedFromNotification = true;
  exerciseIDX = id;
  exerciseID = payload;
  if (auto selected = onNotificationSelected) selected();
}

void LocalNotification::sendNotification(const NotificationVO& record, bool isIOS) {
  auto* notifications = service();
  if (!notifications) {
    platform::logError("ERROR:", "no local notification service; reminder ", record.idx, " not scheduled");
    return;
  }
  platform::LocalNotice notice;
  notice.tickerText = record.title;
  notice.title = record.title;
  notice.body = record.title;
  if (!isIOS) {
    notice.vibrate = record.vibrate;
    notice.insistent = true;
  }
  notice.payload = record.exID;
  notice.playSound = record.playSound;
  notice.soundName = isIOS ? "notify.caf" : "notification.mp3";
  // Only iOS gets the record's repeat interval; elsewhere the notice is scheduled without
  // repetition.
  notice.repeatInterval = isIOS ? record.repeatInterval : platform::NotificationService::REPEAT_NONE;
  const std::int64_t now = platform::Services::current().clock->wallMs();
  std::int64_t untilFire = 0;
  // A fire time at the far end of the range could overflow the subtraction, so the difference is
  // held at the nearest limit instead of wrapping to the opposite sign.
  if (__builtin_sub_overflow(record.fireTime, now, &untilFire))
    untilFire = record.fireTime < now ? std::numeric_limits<std::int64_t>::min()
                                      : std::numeric_limits<std::int64_t>::max();
  // Division drops the part second: 2999 ms gives 2. A time already past gives zero or a negative
  // delay, as -5000 ms gives -5.
  notice.delaySeconds = untilFire / 1000;
  logFailure(notifications->notify(record.idx, notice));
}

void LocalNotification::cancelNotification(const NotificationVO& record) {
  auto* notifications = service();
  if (!notifications) {
    platform::logError("ERROR:", "no local notification service; reminder ", record.idx, " not cancelled");
    return;
  }
  logFailure(notifications->cancel(record.idx));
}

}  // namespace vlback
