/*
 * Runs the given loading steps in order, one after another, on a worker thread that starts with
 * the constructor and is joined by the destructor.
 */
#include "host/LibraryPreloader.h"

#include "platform/desktop/CurlLibrary.h"

namespace host {

LibraryPreloader::LibraryPreloader(std::vector<std::function<void()>> steps)
    : worker_([steps = std::move(steps)] {
        for (const auto& step : steps) step();
      }) {}

LibraryPreloader::~LibraryPreloader() {
  worker_.join();
}

std::vector<std::function<void()>> LibraryPreloader::desktopSteps() {
  std::vector<std::function<void()>> steps;
  steps.emplace_back([] { (void)platform::CurlLibrary::get(); });
  return steps;
}

}  // namespace host
