#pragma once

#include <functional>
#include <thread>
#include <vector>

namespace host {

// Loads libraries the application binds on first use on a thread of its own, in the order
// the launch needs them, so that their loading runs beside the launch instead of inside
// it. A first use that comes while its library is still loading waits for that load only.
// Destroying it waits for the thread.
class LibraryPreloader {
 public:
  // Each step loads one late-bound table; a failure is kept by the table and reported at
  // its first use, so the steps say nothing.
  explicit LibraryPreloader(std::vector<std::function<void()>> steps);
  ~LibraryPreloader();

  LibraryPreloader(const LibraryPreloader&) = delete;
  LibraryPreloader& operator=(const LibraryPreloader&) = delete;

  // The steps of the desktop application: the web client's library, which the launch's
  // connectivity probe waits for. The drawings' and PNG's libraries load at their first
  // use (a few milliseconds, once); the notification library is not among them either,
  // since the launch asks for notifications first thing.
  static std::vector<std::function<void()>> desktopSteps();

 private:
  std::thread worker_;
};

}  // namespace host
