#pragma once

#include <filesystem>
#include <string>

#include "platform/Result.h"

namespace platform {

// A login entry in the XDG autostart folder that starts a program with the session.
class AutostartEntry {
 public:
  // $XDG_CONFIG_HOME/autostart/NAME.desktop when that is an absolute path, else under
  // ~/.config.
  static std::filesystem::path fileFor(const std::string& name);

  AutostartEntry(std::filesystem::path file, std::string title, std::filesystem::path program);

  const std::filesystem::path& file() const { return file_; }
  // Writes the entry when wanted (and it is missing or says something else), removes it
  // when not.
  Status keep(bool wanted) const;
  // The entry's text.
  std::string text() const;

 private:
  std::filesystem::path file_;
  std::string title_;
  std::filesystem::path program_;
};

}  // namespace platform
