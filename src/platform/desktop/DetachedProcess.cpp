#include "platform/desktop/DetachedProcess.h"

#include <fcntl.h>
#include <linux/close_range.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

Result<int> DetachedProcess::start(const std::filesystem::path& program,
                                   const std::vector<std::string>& arguments) {
  if (::access(program.c_str(), X_OK) != 0)
    return Error{"cannot run " + program.string() + ": " + std::strerror(errno)};
  // Everything the children need is made before the fork: between fork and exec only
  // async-signal-safe calls are allowed (the bus library has threads).
  std::vector<std::string> words{program.string()};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return Error{std::string("cannot start: ") + std::strerror(errno)};
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(report[0]);
    ::close(report[1]);
    return Error{std::string("cannot start: ") + std::strerror(errno)};
  }
  if (child == 0) {
    ::setsid();
    const pid_t grandchild = ::fork();
    if (grandchild != 0) {
      [[maybe_unused]] const ssize_t sent = ::write(report[1], &grandchild, sizeof grandchild);
      ::_exit(0);
    }
    // Nothing of the caller's (its locks, its sockets) goes with the program.
    ::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
    const int null = ::open("/dev/null", O_RDWR);
    if (null >= 0) {
      ::dup2(null, 0);
      ::dup2(null, 1);
      ::dup2(null, 2);
    }
    ::execv(argv[0], argv.data());
    const int error = errno;
    [[maybe_unused]] const ssize_t ignored = ::write(report[1], &error, sizeof error);
    ::_exit(127);
  }
  ::close(report[1]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // The middle process reports the program's id; the pipe then closes on a successful
  // exec, or brings the exec's error number.
  auto readAll = [fd = report[0]](void* where, std::size_t size) {
    std::size_t got = 0;
    while (got < size) {
      const ssize_t n = ::read(fd, static_cast<char*>(where) + got, size - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    return got == size;
  };
  pid_t pid = -1;
  int error = 0;
  const bool started = readAll(&pid, sizeof pid) && pid > 0;
  const bool failed = started && readAll(&error, sizeof error);
  ::close(report[0]);
  if (!started) return Error{"cannot start " + program.string()};
  if (failed) return Error{"cannot run " + program.string() + ": " + std::strerror(error)};
  return static_cast<int>(pid);
}

std::filesystem::path DetachedProcess::ownFolder() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : self.parent_path();
}

}  // namespace platform
