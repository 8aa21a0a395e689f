#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Result.h"

namespace platform {

// Starts a program that lives on its own: in a session of its own, with no terminal,
// its standard streams on /dev/null, and never a child of the caller (nothing to reap).
class DetachedProcess {
 public:
  // The started process's id.
  static Result<int> start(const std::filesystem::path& program, const std::vector<std::string>& arguments);
  // The folder of the running program, where its companions are installed.
  static std::filesystem::path ownFolder();
};

}  // namespace platform
