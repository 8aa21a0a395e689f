#pragma once

#include <filesystem>
#include <optional>

namespace platform {

// One process of a kind per user: an exclusive lock on a file, held as long as the object
// lives (and let go by the system if the process dies).
class SingleInstanceLock {
 public:
  // Nothing when another process holds it.
  static std::optional<SingleInstanceLock> take(const std::filesystem::path& file);
  // Whether some process holds it now.
  static bool held(const std::filesystem::path& file);

  SingleInstanceLock(SingleInstanceLock&& other) noexcept;
  SingleInstanceLock& operator=(SingleInstanceLock&&) = delete;
  ~SingleInstanceLock();
  void release();

 private:
  explicit SingleInstanceLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace platform
