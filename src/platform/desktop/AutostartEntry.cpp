#include "platform/desktop/AutostartEntry.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <utility>

namespace platform {

namespace {

// The Exec key's own quoting: the program's path in double quotes, with the characters
// that stay special inside them escaped; and the string escapes of every value.
std::string execQuoted(const std::string& path) {
  std::string quoted = "\"";
  for (char c : path) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    quoted += c;
  }
  quoted += '"';
  std::string escaped;
  for (char c : quoted) {
    if (c == '\\') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

std::string oneLine(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  return text;
}

}  // namespace

std::filesystem::path AutostartEntry::fileFor(const std::string& name) {
  std::filesystem::path config;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/') {
    config = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    config = std::filesystem::path(home) / ".config";
  } else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) {
    config = std::filesystem::path(pw->pw_dir) / ".config";
  }
  return config / "autostart" / (name + ".desktop");
}

AutostartEntry::AutostartEntry(std::filesystem::path file, std::string title, std::filesystem::path program)
    : file_(std::move(file)), title_(std::move(title)), program_(std::move(program)) {}

std::string AutostartEntry::text() const {
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=" +
         oneLine(title_) +
         "\n"
         "Exec=" +
         oneLine(execQuoted(program_.string())) +
         "\n"
         "NoDisplay=true\n"
         "Terminal=false\n"
         "X-GNOME-Autostart-enabled=true\n";
}

Status AutostartEntry::keep(bool wanted) const {
  std::error_code ec;
  if (!wanted) {
    if (!std::filesystem::remove(file_, ec) && ec)
      return Error{"cannot remove " + file_.string() + ": " + ec.message()};
    return {};
  }
  const std::string wantedText = text();
  if (std::ifstream in(file_); in) {
    std::ostringstream there;
    there << in.rdbuf();
    if (there.str() == wantedText) return {};
  }
  std::filesystem::create_directories(file_.parent_path(), ec);
  const std::filesystem::path temp = file_.string() + ".new";
  {
    std::ofstream out(temp, std::ios::trunc);
    out << wantedText;
    if (!out.flush()) return Error{"cannot write " + temp.string()};
  }
  std::filesystem::rename(temp, file_, ec);
  if (ec) return Error{"cannot write " + file_.string() + ": " + ec.message()};
  return {};
}

}  // namespace platform
