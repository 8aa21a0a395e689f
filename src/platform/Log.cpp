#include "platform/Log.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <utility>

namespace platform {

namespace {

struct LogState {
  std::mutex mutex;
  LogLevel minimum = LogLevel::Debug;
  bool toStderr = true;
  std::ofstream file;
  std::map<int, Log::Sink> sinks;
  int nextSinkId = 1;
};

LogState& state() {
  static LogState s;
  return s;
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

void Log::write(LogLevel level, std::string_view message) {
  LogState& s = state();
  std::map<int, Sink> sinks;
  {
    std::lock_guard lock(s.mutex);
    if (level < s.minimum) return;
    if (s.toStderr) std::cerr << "[" << toString(level) << "] " << message << '\n';
    if (s.file.is_open()) {
      s.file << "[" << toString(level) << "] " << message << '\n';
      s.file.flush();
    }
    sinks = s.sinks;
  }
  // Sinks run outside the lock so that one may log in turn.
  for (auto& [id, sink] : sinks) sink(level, message);
}

void Log::setMinimumLevel(LogLevel level) {
  std::lock_guard lock(state().mutex);
  state().minimum = level;
}

void Log::setStderrEnabled(bool enabled) {
  std::lock_guard lock(state().mutex);
  state().toStderr = enabled;
}

bool Log::openFile(const std::filesystem::path& file) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  std::lock_guard lock(state().mutex);
  state().file.close();
  state().file.open(file, std::ios::app);
  if (!state().file.is_open()) {
    std::cerr << "[error] cannot open log file " << file << '\n';
    return false;
  }
  return true;
}

void Log::closeFile() {
  std::lock_guard lock(state().mutex);
  state().file.close();
}

Log::SinkHandle Log::addSink(Sink sink) {
  std::lock_guard lock(state().mutex);
  int id = state().nextSinkId++;
  state().sinks.emplace(id, std::move(sink));
  return SinkHandle(id);
}

Log::SinkHandle::SinkHandle(SinkHandle&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

Log::SinkHandle& Log::SinkHandle::operator=(SinkHandle&& other) noexcept {
  if (this != &other) {
    SinkHandle old(std::move(*this));
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

Log::SinkHandle::~SinkHandle() {
  if (id_ == 0) return;
  std::lock_guard lock(state().mutex);
  state().sinks.erase(id_);
  id_ = 0;
}

}  // namespace platform
