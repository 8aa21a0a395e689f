#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/DeviceProfile.h"
#include "platform/Result.h"

namespace harness {

// The headless driver's command line.
struct DriveOptions {
  platform::DeviceProfile profile;
  // Kept between runs when given; otherwise a fresh temporary folder.
  std::optional<std::filesystem::path> storeDir;
  // Local wall-clock start, "YYYY-MM-DDTHH:MM:SS", read in `tz` (or the process's zone).
  std::optional<std::string> clock;
  std::optional<std::string> tz;
  bool offline = false;
  struct Notification {
    int id = 0;
    std::string payload;
  };
  std::optional<Notification> launchNotification;
  // Every frame drawn whole instead of only what changed.
  bool fullRedraw = false;
  // The rectangles each frame drew are outlined on it.
  bool damageOutline = false;
  // The session bus's notification server shows the reminders, in place of the double.
  bool desktopNotifications = false;
  // The script to run; none reads the commands from standard input.
  std::optional<std::filesystem::path> script;

  static platform::Result<DriveOptions> parse(const std::vector<std::string>& args);
  static const char* usage();
};

// Milliseconds since 1970 of a local wall-clock time "YYYY-MM-DDTHH:MM:SS" in the
// process's time zone; an error for any other form or an impossible date.
platform::Result<std::int64_t> parseLocalTime(const std::string& text);

}  // namespace harness
