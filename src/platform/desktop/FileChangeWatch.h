#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/MainLoop.h"
#include "platform/Subscription.h"

namespace platform {

// Calls back on the main loop when a file in a folder is written, replaced by a rename or
// removed: the folder is watched, not the file, since a replaced file is a new one.
class FileChangeWatch {
 public:
  FileChangeWatch(MainLoop& loop, const std::filesystem::path& file, std::function<void()> changed);
  ~FileChangeWatch();
  FileChangeWatch(const FileChangeWatch&) = delete;
  FileChangeWatch& operator=(const FileChangeWatch&) = delete;

  bool ok() const { return fd_ >= 0; }

 private:
  void ready();

  int fd_;
  std::string name_;
  std::function<void()> changed_;
  Subscription watch_;
};

}  // namespace platform
