#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "platform/MainLoop.h"
#include "platform/Result.h"
#include "platform/Subscription.h"

namespace platform {

// How the reminder agent tells a running application what became of a reminder (shown,
// selected): one line over a local socket in the private data folder, "KIND ID PAYLOAD".
// The application listens while it runs; an agent that finds nobody listening knows the
// application is not running.
class ReminderHandoff {
 public:
  static constexpr const char* SOCKET_NAME = "reminders.sock";
  static constexpr std::size_t MAX_LINE = 4096;
  static constexpr const char* DISPLAYED = "displayed";
  static constexpr const char* SELECTED = "selected";
  using Receive = std::function<void(const std::string& kind, int id, const std::string& payload)>;

  // Listens at the socket's path, taking it over from whoever had it before.
  ReminderHandoff(MainLoop& loop, std::filesystem::path socket, Receive receive);
  ~ReminderHandoff();
  ReminderHandoff(const ReminderHandoff&) = delete;
  ReminderHandoff& operator=(const ReminderHandoff&) = delete;

  bool listening() const { return fd_ >= 0; }

  // Delivers one message to the application listening there; an error when none is.
  static Status send(const std::filesystem::path& socket, const std::string& kind, int id,
                     const std::string& payload);

 private:
  struct Peer {
    int fd;
    std::string line;
    Subscription watch;
  };
  void accept();
  void read(int fd);
  void drop(int fd);

  MainLoop& loop_;
  std::filesystem::path socket_;
  Receive receive_;
  int fd_ = -1;
  Subscription watch_;
  std::map<int, Peer> peers_;
};

}  // namespace platform
