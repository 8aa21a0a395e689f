#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/desktop/NotificationPresenter.h"

typedef struct _NotifyNotification NotifyNotification;

namespace platform {

// Shows notifications through the desktop's notification server (the freedesktop
// interface on the session bus) with libnotify. Selections arrive as GLib events,
// which pump() handles.
class LibnotifyPresenter final : public NotificationPresenter {
 public:
  // soundFolder: where the sound files named by notices live.
  LibnotifyPresenter(std::string appName, std::filesystem::path soundFolder);
  ~LibnotifyPresenter() override;
  LibnotifyPresenter(const LibnotifyPresenter&) = delete;
  LibnotifyPresenter& operator=(const LibnotifyPresenter&) = delete;

  bool available() override;
  Status show(int id, const LocalNotice& notice) override;
  void close(int id) override;
  void pump() override;

 private:
  struct Unref {
    void operator()(NotifyNotification* n) const;
  };
  static void actionInvoked(NotifyNotification*, char* action, void* data);
  static void closed(NotifyNotification* n, void* data);

  std::string appName_;
  std::filesystem::path soundFolder_;
  bool initialised_ = false;
  std::map<int, std::unique_ptr<NotifyNotification, Unref>> shown_;
};

}  // namespace platform
