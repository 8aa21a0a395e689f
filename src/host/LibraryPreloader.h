#pragma once

#include <functional>
#include <thread>
#include <vector>

namespace host {

// Loads the libraries the application binds on first use (web requests, notifications,
// drawings, PNG files) on a thread of its own, in the order the launch needs them, so that
// their loading runs beside the launch instead of inside it. A first use that comes while
// its library is still loading waits for that load only. Destroying it waits for the
// thread.
class LibraryPreloader {
 public:
  // Each step loads one late-bound table; a failure is kept by the table and reported at
  // its first use, so the steps say nothing.
  explicit LibraryPreloader(std::vector<std::function<void()>> steps);
  ~LibraryPreloader();

  LibraryPreloader(const LibraryPreloader&) = delete;
  LibraryPreloader& operator=(const LibraryPreloader&) = delete;

  // The steps of the desktop application: the web client's library first (the launch's
  // first requests wait for it), then the drawings' and PNG's. The notification library
  // is not among them: the launch itself asks for notifications first thing.
  static std::vector<std::function<void()>> desktopSteps();

 private:
  std::thread worker_;
};

}  // namespace host
