#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "host/LibraryPreloader.h"

namespace {

// The steps run in their order, off the calling thread, and all have run once the
// preloader is gone.
TEST(LibraryPreloader, RunsItsStepsInOrderBesideTheCallerAndWaitsForThem) {
  std::mutex m;
  std::vector<int> ran;
  std::vector<std::thread::id> threads;
  {
    std::vector<std::function<void()>> steps;
    for (int i = 0; i < 3; ++i) {
      steps.emplace_back([&, i] {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const std::lock_guard lock(m);
        ran.push_back(i);
        threads.push_back(std::this_thread::get_id());
      });
    }
    host::LibraryPreloader preloader(std::move(steps));
  }
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
  for (const auto id : threads) EXPECT_NE(id, std::this_thread::get_id());
}

}  // namespace
