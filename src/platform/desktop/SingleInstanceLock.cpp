/*
 * Holds a non-blocking exclusive flock through an open descriptor, so whoever owns fd_ owns the
 * lock: a move passes it on, and closing it lets go.
 */
#include "platform/desktop/SingleInstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <utility>

namespace platform {

std::optional<SingleInstanceLock> SingleInstanceLock::take(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return std::nullopt;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return std::nullopt;
  }
  return SingleInstanceLock(fd);
}

bool SingleInstanceLock::held(const std::filesystem::path& file) {
  // The probe is let go on return, so asking does not keep the lock.
  auto probe = take(file);
  return !probe.has_value();
}

SingleInstanceLock::SingleInstanceLock(SingleInstanceLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)) {}

SingleInstanceLock::~SingleInstanceLock() {
  release();
}

void SingleInstanceLock::release() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace platform
