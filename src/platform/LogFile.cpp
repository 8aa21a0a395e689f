/*
 * Keeps a descriptor opened for appending together with a running byte count, and changes files
 * when a line would pass the cap. First opening and rotation both go through openPrivate(), which
 * checks what it opened and reports its size. One object owns the descriptor: a move leaves -1
 * behind, which append() and the destructor skip.
 */
#include "platform/LogFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

namespace platform {

Result<int> LogFile::openPrivate(const std::filesystem::path& file, std::uintmax_t& size) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return Error{"cannot open " + file.string() + ": " + std::strerror(errno)};
  struct stat info {};
  // Asks the open descriptor, not the path, so the answer is about the very file that will be
  // written.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return Error{file.string() + " is not a plain file"};
  }
  // The umask only narrows what open() creates; a file left by an older build may be wider.
  if ((info.st_mode & 0777) != 0600 && ::fchmod(fd, 0600) != 0) {
    // Copied before close(), which may change errno.
    const std::string why = std::strerror(errno);
    ::close(fd);
    return Error{"cannot make " + file.string() + " private: " + why};
  }
  size = static_cast<std::uintmax_t>(info.st_size);
  return fd;
}

Result<LogFile> LogFile::open(const std::filesystem::path& file, std::uintmax_t maxBytes) {
  std::uintmax_t size = 0;
  auto fd = openPrivate(file, size);
  if (!fd) return Error{fd.error()};
  LogFile opened(file, fd.value(), size, maxBytes);
  if (size >= maxBytes) opened.rotate();
  return opened;
}

LogFile::LogFile(LogFile&& other) noexcept
    : path_(std::move(other.path_)),
      fd_(std::exchange(other.fd_, -1)),
      size_(other.size_),
      maxBytes_(other.maxBytes_) {}

LogFile& LogFile::operator=(LogFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    path_ = std::move(other.path_);
    fd_ = std::exchange(other.fd_, -1);
    size_ = other.size_;
    maxBytes_ = other.maxBytes_;
  }
  return *this;
}

LogFile::~LogFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::filesystem::path LogFile::previousOf(const std::filesystem::path& file) {
  std::filesystem::path previous = file;
  previous += ".1";
  return previous;
}

void LogFile::rotate() {
  std::error_code ec;
  std::filesystem::rename(path_, previousOf(path_), ec);
  std::uintmax_t size = 0;
  // If the rename failed, this reopens the same file and size carries its real length, so the
  // count stays true.
  auto fresh = openPrivate(path_, size);
  if (!fresh) return;  // keep writing where we were: a log line is never worth a failure
  ::close(fd_);
  fd_ = fresh.value();
  size_ = size;
}

void LogFile::append(std::string_view line) {
  if (fd_ < 0) return;
  std::string text;
  text.reserve(line.size() + 1);
  text.append(line);
  text.push_back('\n');
  // With a cap of 100 and size_ at 95, a 5-byte text still fits and a 6-byte one rotates. An empty
  // file takes a line of any length.
  if (size_ > 0 && size_ + text.size() > maxBytes_) rotate();
  std::string_view rest = text;
  while (!rest.empty()) {
    const ssize_t n = ::write(fd_, rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    rest.remove_prefix(static_cast<std::size_t>(n));
    // write() may take only part of the text; just the bytes written are counted, and the loop
    // sends the rest.
    size_ += static_cast<std::uintmax_t>(n);
  }
}

}  // namespace platform
