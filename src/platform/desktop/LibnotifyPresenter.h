#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/Result.h"
#include "platform/desktop/NotificationPresenter.h"

typedef struct _NotifyNotification NotifyNotification;
typedef struct _GDBusConnection GDBusConnection;

namespace platform {

class NotifyLibrary;

// Shows notifications through the desktop's notification server (the freedesktop
// interface on the session bus) with libnotify. Selections arrive as GLib events,
// which pump() handles. Without libnotify nothing is available, and the log says why.
class LibnotifyPresenter final : public NotificationPresenter {
 public:
  // soundFolder: where the sound files named by notices live.
  LibnotifyPresenter(std::string appName, std::filesystem::path soundFolder);
  // With the given table (or its failure to load) in place of the process's.
  LibnotifyPresenter(std::string appName, std::filesystem::path soundFolder,
                     Result<const NotifyLibrary*> library);
  ~LibnotifyPresenter() override;
  LibnotifyPresenter(const LibnotifyPresenter&) = delete;
  LibnotifyPresenter& operator=(const LibnotifyPresenter&) = delete;

  bool available() override;
  Status show(int id, const LocalNotice& notice) override;
  void close(int id) override;
  void pump() override;
  void wakeOnArrival(std::function<void()> wake) override { wake_ = std::move(wake); }

 private:
  struct Unref {
    LibnotifyPresenter* presenter;
    void operator()(NotifyNotification* n) const;
  };
  static void actionInvoked(NotifyNotification*, char* action, void* data);
  static void closed(NotifyNotification* n, void* data);

  bool load(const Result<const NotifyLibrary*>& library);
  // Hears the server's signals on the bus's own thread, so the loop wakes for them.
  void watchBus();

  bool loaded_ = false;
  const NotifyLibrary* notify_ = nullptr;  // null when libnotify cannot be used, and then
  std::string unavailable_;                // why not
  std::string appName_;
  std::filesystem::path soundFolder_;
  bool initialised_ = false;
  std::map<int, std::unique_ptr<NotifyNotification, Unref>> shown_;
  std::function<void()> wake_;
  GDBusConnection* bus_ = nullptr;  // a reference of the session bus while watched
  unsigned filter_ = 0;
};

}  // namespace platform
