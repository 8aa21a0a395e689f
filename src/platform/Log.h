#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/LogFile.h"

namespace platform {

enum class LogLevel { Debug, Info, Warning, Error };

const char* toString(LogLevel level);

// The one debug log of the process: lines go to stderr and, once openFile() was
// called, to a file in the application's data folder. Never shown to the user. Any thread
// may write: a line reaches stderr, the file and every sink whole, under one lock.
class Log {
 public:
  // Receives each line under the log's lock: it must not add or remove sinks. A line it
  // logs itself goes to stderr and the file only, since the sinks are busy with the one
  // before.
  using Sink = std::function<void(LogLevel, std::string_view)>;

  // What a release build writes: info and above; other builds write debug lines too.
  static LogLevel buildLevel();
  // A longer message is cut: a line may quote outside input, which has no length bound.
  static constexpr std::size_t MAX_LINE_BYTES = 2000;

  // An extra receiver of every line (the driver's `log` command, tests). Removed when
  // the handle goes.
  class SinkHandle {
   public:
    SinkHandle() = default;
    SinkHandle(SinkHandle&& other) noexcept;
    SinkHandle& operator=(SinkHandle&& other) noexcept;
    SinkHandle(const SinkHandle&) = delete;
    SinkHandle& operator=(const SinkHandle&) = delete;
    ~SinkHandle();

   private:
    friend class Log;
    explicit SinkHandle(int id) : id_(id) {}
    int id_ = 0;
  };

  // Every line is written escaped: a byte that is not part of printable, well-formed
  // UTF-8 (a control character, a line break, a stray byte of a reply) as \xNN, so
  // that outside text can neither forge a line nor reach a terminal raw.
  static void write(LogLevel level, std::string_view message);
  static std::string escape(std::string_view text);

  static void setMinimumLevel(LogLevel level);
  static LogLevel minimumLevel();
  static void setStderrEnabled(bool enabled);
  // Appends to the file (a LogFile: private, rotated at `maxBytes`). Returns false (and
  // says so on stderr) when the file cannot be opened; the folder must exist.
  static bool openFile(const std::filesystem::path& file,
                       std::uintmax_t maxBytes = LogFile::DEFAULT_MAX_BYTES);
  static void closeFile();
  [[nodiscard]] static SinkHandle addSink(Sink sink);
};

namespace detail {
template <class... Parts>
std::string concat(const Parts&... parts) {
  std::ostringstream out;
  (out << ... << parts);
  return out.str();
}
}  // namespace detail

// logDebug("OLD NOTIFICATION FOUND turning it off ", title);
template <class... Parts>
void logDebug(const Parts&... parts) {
  Log::write(LogLevel::Debug, detail::concat(parts...));
}
template <class... Parts>
void logInfo(const Parts&... parts) {
  Log::write(LogLevel::Info, detail::concat(parts...));
}
template <class... Parts>
void logWarning(const Parts&... parts) {
  Log::write(LogLevel::Warning, detail::concat(parts...));
}
template <class... Parts>
void logError(const Parts&... parts) {
  Log::write(LogLevel::Error, detail::concat(parts...));
}

}  // namespace platform
