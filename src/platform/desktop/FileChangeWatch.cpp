/*
 * Reports changes to one file by picking its name out of the inotify events of its folder. The
 * main loop calls ready when events wait; it drains them and then calls back at most once.
 */
#include "platform/desktop/FileChangeWatch.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/Log.h"

namespace platform {

FileChangeWatch::FileChangeWatch(MainLoop& loop, const std::filesystem::path& file,
                                 std::function<void()> changed)
    : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)),
      name_(file.filename().string()),
      changed_(std::move(changed)) {
  if (fd_ < 0 || ::inotify_add_watch(fd_, file.parent_path().c_str(),
                                     IN_CLOSE_WRITE | IN_MOVED_TO | IN_DELETE | IN_MOVED_FROM) < 0) {
    logError("cannot watch ", file.string(), ": ", std::strerror(errno));
    if (fd_ >= 0) ::close(fd_);
    // Makes ok() false and keeps the destructor from closing the number again.
    fd_ = -1;
    return;
  }
  watch_ = loop.watch(fd_, POLLIN, [this](short) { ready(); });
}

FileChangeWatch::~FileChangeWatch() {
  watch_.reset();
  if (fd_ >= 0) ::close(fd_);
}

void FileChangeWatch::ready() {
  alignas(inotify_event) char buffer[4096];
  bool ours = false;
  for (;;) {
    const ssize_t n = ::read(fd_, buffer, sizeof buffer);
    // The descriptor does not block, so an empty queue ends the loop here.
    if (n <= 0) break;
    for (ssize_t at = 0; at < n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      // An overflow lost events: any of them may have been ours.
      if ((event->mask & IN_Q_OVERFLOW) || (event->len > 0 && name_ == event->name)) ours = true;
      // Events vary in length: a 16-byte header with a len of 16 puts the next one 32 bytes on.
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  if (ours && changed_) changed_();
}

}  // namespace platform
