/*
 * Works out where the desktop host's files go and readies the data folder for the log. The path
 * functions only compute: an absolute XDG variable wins, else a folder under the user's home.
 * ensureFolder is the step that touches the disk, and startLogFile runs it before it opens the log
 * inside that folder.
 */
#include "platform/desktop/DesktopPaths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/Log.h"

namespace platform {

namespace {

// An empty HOME counts as unset, and the user database is asked next.
std::filesystem::path homeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return std::filesystem::temp_directory_path();
}

}  // namespace

std::filesystem::path DesktopPaths::dataFolder(std::string_view appFolder) {
  // The base directory rules say a relative XDG_DATA_HOME is to be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
    return std::filesystem::path(xdg) / appFolder;
  }
  return homeFolder() / ".local" / "share" / appFolder;
}

std::filesystem::path DesktopPaths::cacheFolder(std::string_view appFolder) {
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && xdg[0] == '/') {
    return std::filesystem::path(xdg) / appFolder;
  }
  return homeFolder() / ".cache" / appFolder;
}

Status DesktopPaths::ensureFolder(const std::filesystem::path& folder) {
  if (folder.empty()) return Error{"no folder given"};
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    // Parents get default rights; only the last folder is held to 0700.
    if (folder.has_parent_path() && folder.parent_path() != folder) {
      std::filesystem::create_directories(folder.parent_path(), ec);
    }
    // EEXIST is no failure: another process may have made the folder since the check above, and
    // the stat below settles whether it is one.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
      return Error{"cannot create " + folder.string() + ": " + std::strerror(errno)};
    }
  }
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
    return Error{folder.string() + " is not a folder"};
  // The mode given to mkdir counts only for a new folder, so one found at 0755 is narrowed here.
  if ((info.st_mode & 0777) != 0700 && ::chmod(folder.c_str(), 0700) != 0)
    return Error{"cannot make " + folder.string() + " private: " + std::strerror(errno)};
  return {};
}

std::filesystem::path DesktopPaths::logFile(std::string_view appFolder) {
  return dataFolder(appFolder) / "debug.log";
}

Status DesktopPaths::startLogFile(std::string_view appFolder) {
  if (Status folder = ensureFolder(dataFolder(appFolder)); !folder) return folder;
  Log::setMinimumLevel(Log::buildLevel());
  if (!Log::openFile(logFile(appFolder))) return Error{"cannot open " + logFile(appFolder).string()};
  return {};
}

}  // namespace platform
