#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "platform/Result.h"

namespace platform {

// The debug log's file: private to the user (0600) from its first byte whatever the umask,
// and bounded on disk. When a line would take it past its cap it is moved aside to
// "<name>.1", replacing the one moved aside before, and a new file is begun; so at most
// two files of about the cap each exist at any time.
class LogFile {
 public:
  static constexpr std::uintmax_t DEFAULT_MAX_BYTES = 1024 * 1024;

  // Opens `file` for appending, creating it if missing; an existing file with wider
  // rights is narrowed to 0600. Fails on a link or anything but a plain file.
  static Result<LogFile> open(const std::filesystem::path& file, std::uintmax_t maxBytes = DEFAULT_MAX_BYTES);

  LogFile(LogFile&& other) noexcept;
  LogFile& operator=(LogFile&& other) noexcept;
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;
  ~LogFile();

  // Appends the line and a newline, rotating first when the cap would be passed.
  void append(std::string_view line);

  const std::filesystem::path& path() const { return path_; }
  static std::filesystem::path previousOf(const std::filesystem::path& file);

 private:
  LogFile(std::filesystem::path path, int fd, std::uintmax_t size, std::uintmax_t maxBytes)
      : path_(std::move(path)), fd_(fd), size_(size), maxBytes_(maxBytes) {}
  static Result<int> openPrivate(const std::filesystem::path& file, std::uintmax_t& size);
  void rotate();

  std::filesystem::path path_;
  int fd_ = -1;
  std::uintmax_t size_ = 0;
  std::uintmax_t maxBytes_ = DEFAULT_MAX_BYTES;
};

}  // namespace platform
