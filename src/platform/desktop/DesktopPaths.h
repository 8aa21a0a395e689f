#pragma once

#include <filesystem>
#include <string_view>

#include "platform/Result.h"

namespace platform {

// Where the desktop host keeps its files, after the XDG base directory rules.
class DesktopPaths {
 public:
  static constexpr std::string_view APP_FOLDER = "vlback";

  // $XDG_DATA_HOME/<app> when that is an absolute path, else ~/.local/share/<app>.
  static std::filesystem::path dataFolder(std::string_view appFolder = APP_FOLDER);
  // $XDG_CACHE_HOME/<app> when that is an absolute path, else ~/.cache/<app>: what can
  // be made again (the web view's files).
  static std::filesystem::path cacheFolder(std::string_view appFolder = APP_FOLDER);
  // Creates the folder (and its parents) if missing, and makes it private to the user
  // (0700) even when it was there with wider rights: it holds the store and the log.
  static Status ensureFolder(const std::filesystem::path& folder);
  static std::filesystem::path logFile(std::string_view appFolder = APP_FOLDER);
  // Sends the log, at the build's level, to logFile() as well as stderr.
  static Status startLogFile(std::string_view appFolder = APP_FOLDER);
};

}  // namespace platform
