/*
 * Turns each message into one bounded, printable line and passes it to stderr, the log file and
 * the sinks, in that order. The settings and outputs sit in one LogState behind one mutex. write()
 * escapes and cuts the text before it locks, then drops the line if it is below the minimum level.
 * A thread-local flag sends what a sink logs down a branch that takes no lock. A SinkHandle holds
 * just an id and locks the same mutex to remove its sink.
 */
#include "platform/Log.h"

#include <cstdio>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace platform {

namespace {

struct LogState {
  std::mutex mutex;
  LogLevel minimum = LogLevel::Debug;
  bool toStderr = true;
  std::optional<LogFile> file;
  std::map<int, Log::Sink> sinks;
  int nextSinkId = 1;
};

// Built on first use, so code that logs during static initialisation already finds it ready.
LogState& state() {
  static LogState s;
  return s;
}

// Set while this thread hands a line to the sinks, so that a sink that logs does not wait
// for the lock it already holds.
thread_local bool inSinks = false;

// The length of the well-formed UTF-8 character at the start of `text`, or 0.
std::size_t utf8Length(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  // The allowed range of the second byte, narrowed below for four lead bytes. E0 80 80 fails
  // because 80 is under A0.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // past U+10FFFF
  } else {
    return 0;
  }
  // Must come before byte(1) is read: a character may be cut off by the end of the text.
  if (text.size() < length) return 0;
  if (byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  }
  // C1 controls are as unprintable as C0 ones.
  if (lead == 0xC2 && byte(1) < 0xA0) return 0;
  return length;
}

}  // namespace

std::string Log::escape(std::string_view text) {
  static constexpr char HEX[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
      ++i;
    } else if (const std::size_t length = c >= 0x80 ? utf8Length(text.substr(i)) : 0; length > 0) {
      out.append(text.substr(i, length));
      i += length;
    } else {
      // Consumes one byte only, so the next is judged afresh: E2 41 becomes \xe2A. DEL (7F) also
      // ends up here.
      out += "\\x";
      out += HEX[c >> 4];
      out += HEX[c & 0xF];
      ++i;
    }
  }
  return out;
}

namespace {

std::string cut(std::string_view message) {
  if (message.size() <= Log::MAX_LINE_BYTES) return std::string(message);
  // message[end] is the first byte dropped; while it is a continuation byte, the cut moves back. A
  // three-byte character starting at 1999 gives end = 1999 and is dropped whole.
  std::size_t end = Log::MAX_LINE_BYTES;
  while (end > 0 && (static_cast<unsigned char>(message[end]) & 0xC0) == 0x80) --end;  // whole characters
  return std::string(message.substr(0, end)) + "\u2026 (" + std::to_string(message.size()) + " bytes)";
}

}  // namespace

const char* toString(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

LogLevel Log::buildLevel() {
#ifdef NDEBUG
  return LogLevel::Info;
#else
  return LogLevel::Debug;
#endif
}

void Log::write(LogLevel level, std::string_view message) {
  LogState& s = state();
  // Escaping first makes the cap apply to what is written: 1000 control bytes grow to 4000 and are
  // cut. The byte count in the marker is the escaped size too.
  const std::string text = cut(escape(message));
  const std::string line = std::string("[") + toString(level) + "] " + text;
  if (inSinks) {
    // This thread holds the lock already, so the state is ours; the sinks are not.
    if (level < s.minimum) return;
    if (s.toStderr) std::cerr << line << '\n';
    if (s.file) s.file->append(line);
    return;
  }
  std::lock_guard lock(s.mutex);
  if (level < s.minimum) return;
  if (s.toStderr) std::cerr << line << '\n';
  if (s.file) s.file->append(line);
  // Clears the flag even if a sink throws, and does so before the lock is released, being declared
  // after it.
  struct Handing {
    Handing() { inSinks = true; }
    ~Handing() { inSinks = false; }
  } handing;
  for (auto& [id, sink] : s.sinks) sink(level, text);
}

void Log::setMinimumLevel(LogLevel level) {
  std::lock_guard lock(state().mutex);
  state().minimum = level;
}

LogLevel Log::minimumLevel() {
  std::lock_guard lock(state().mutex);
  return state().minimum;
}

void Log::setStderrEnabled(bool enabled) {
  std::lock_guard lock(state().mutex);
  state().toStderr = enabled;
}

bool Log::openFile(const std::filesystem::path& file, std::uintmax_t maxBytes) {
  auto opened = LogFile::open(file, maxBytes);
  std::lock_guard lock(state().mutex);
  // The former file is closed even when the new one failed to open, so file logging then stops.
  state().file.reset();
  if (!opened) {
    // Straight to stderr: write() would wait for the mutex held here.
    std::cerr << "[error] no log file: " << opened.error() << '\n';
    return false;
  }
  state().file.emplace(std::move(opened).value());
  return true;
}

void Log::closeFile() {
  std::lock_guard lock(state().mutex);
  state().file.reset();
}

Log::SinkHandle Log::addSink(Sink sink) {
  std::lock_guard lock(state().mutex);
  // Ids start at 1, which leaves 0 to mark a handle that owns no sink.
  int id = state().nextSinkId++;
  state().sinks.emplace(id, std::move(sink));
  return SinkHandle(id);
}

Log::SinkHandle::SinkHandle(SinkHandle&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

Log::SinkHandle& Log::SinkHandle::operator=(SinkHandle&& other) noexcept {
  if (this != &other) {
    // Takes over the current id, so its destructor removes the former sink at the end of this
    // block.
    SinkHandle old(std::move(*this));
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

Log::SinkHandle::~SinkHandle() {
  if (id_ == 0) return;
  // Waits for a line being handed out on another thread, so the sink is not running once this
  // returns.
  std::lock_guard lock(state().mutex);
  state().sinks.erase(id_);
  id_ = 0;
}

}  // namespace platform
