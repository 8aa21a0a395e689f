#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/vo/NotificationVO.h"

namespace vlback {

// The application's side of the device's local notifications: schedules and cancels
// exercise reminders and remembers a reminder the user selected. The launcher makes it
// before anything else, so a selection that launched the application is caught.
class LocalNotification {
  struct Blocker {};

 public:
  LocalNotification(Blocker, bool viaGetInstance);
  ~LocalNotification();
  LocalNotification(const LocalNotification&) = delete;
  LocalNotification& operator=(const LocalNotification&) = delete;

  static LocalNotification& getInstance();

  void sendNotification(const NotificationVO& record, bool isIOS = true);
  void cancelNotification(const NotificationVO& record);

  bool isSupported = false;
  bool startedFromNotification = false;
  std::int32_t exerciseIDX = 0;
  std::string exerciseID;
  std::function<void()> onNotificationSelected;

 private:
  void onSelected(int id, const std::string& payload);
};

}  // namespace vlback
