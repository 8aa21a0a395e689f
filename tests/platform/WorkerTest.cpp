// The one worker: jobs run beside the main thread, their results arrive on the main loop in
// order, and a worker that goes drops what it has not begun. Run under the thread sanitizer.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/MainLoop.h"
#include "platform/ManualClock.h"
#include "platform/TimerQueue.h"
#include "platform/Worker.h"

namespace {

using platform::Worker;

// Each member is built on the one before, so their order matters. The tests declare their Worker
// later still, so it goes before the loop it delivers to.
struct WorkerFixture : ::testing::Test {
  platform::ManualClock clock;
  platform::TimerQueue timers{clock};
  platform::MainLoop loop{timers};
};

TEST_F(WorkerFixture, JobsRunOffTheMainThreadAndDeliverOnTheLoopInOrder) {
  Worker worker(loop);
  // Kept to compare with the thread each job and each delivery ran on.
  const std::thread::id main = std::this_thread::get_id();
  std::vector<std::thread::id> ranOn;
  std::vector<std::string> delivered;
  std::vector<std::thread::id> deliveredOn;
  for (int i = 0; i < 5; ++i) {
    worker.run(
        [i, &ranOn] {
          // Only this job touches ranOn while it runs; the main thread reads it after waiting.
          ranOn.push_back(std::this_thread::get_id());
          return std::to_string(i * i);
        },
        [&](std::string result) {
          delivered.push_back(std::move(result));
          deliveredOn.push_back(std::this_thread::get_id());
        });
  }
  EXPECT_TRUE(delivered.empty()) << "never inside run()";
  // Counts jobs until their results are delivered, not just until they have run: it is 5 here and
  // 0 only after the frame below.
  EXPECT_EQ(worker.outstanding(), 5u);
  // Ends the jobs without delivering, so the single frame that follows finds all five results
  // ready.
  worker.waitUntilIdle();
  EXPECT_TRUE(delivered.empty()) << "only the loop delivers";
  // Delivering results does not by itself make the frame return true.
  EXPECT_TRUE(loop.runFrame() == false);
  EXPECT_EQ(delivered, (std::vector<std::string>{"0", "1", "4", "9", "16"}));
  EXPECT_EQ(worker.outstanding(), 0u);
  for (const auto id : ranOn) EXPECT_NE(id, main);
  for (const auto id : deliveredOn) EXPECT_EQ(id, main);
}

// The loop takes results while the worker is still finishing others, as in the launch.
TEST_F(WorkerFixture, ResultsArriveWhileTheLoopRunsBesideTheWorker) {
  Worker worker(loop);
  // Needs no lock, as deliveries run inside runFrame on this same thread.
  std::vector<int> delivered;
  for (int i = 0; i < 200; ++i)
    worker.run([i] { return i; }, [&](int result) { delivered.push_back(result); });
  while (worker.outstanding() > 0) loop.runFrame();
  // Stops on a wrong count, so the loop below never indexes past the end.
  ASSERT_EQ(delivered.size(), 200u);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(delivered[static_cast<std::size_t>(i)], i);
}

// The loop rests while a job runs and is woken by its end; move-only results pass.
TEST_F(WorkerFixture, AJobThatEndsWakesTheRestingLoopAndTakesMoveOnlyResults) {
  Worker worker(loop);
  // Holds the job open until the test lets it finish, so the first frame surely sees it still
  // running.
  std::atomic<bool> release{false};
  std::unique_ptr<int> got;
  worker.run(
      [&release] {
        while (!release.load()) std::this_thread::yield();
        return std::make_unique<int>(42);
      },
      [&got](std::unique_ptr<int> result) { got = std::move(result); });
  EXPECT_FALSE(loop.runFrame()) << "a job under way is no reason to come back within a frame";
  EXPECT_EQ(got, nullptr);
  // Sets the flag from another thread after 30 ms, because this one will be resting in the loop by
  // then.
  std::thread releaser([&release] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    release = true;
  });
  const auto before = std::chrono::steady_clock::now();
  loop.waitForEvents(10'000);
  const auto waited = std::chrono::steady_clock::now() - before;
  releaser.join();
  // The wait may last 10 seconds, so returning in under 5 shows that something woke it before the
  // timeout.
  EXPECT_LT(waited, std::chrono::seconds(5)) << "the job's end did not wake the loop";
  // Makes sure the job has ended before the frame that should deliver its result.
  worker.waitUntilIdle();
  EXPECT_FALSE(loop.runFrame());
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(*got, 42);
}

TEST_F(WorkerFixture, ADeliveryMayGiveTheNextJob) {
  Worker worker(loop);
  std::vector<int> delivered;
  worker.run([] { return 1; },
             [&](int first) {
               delivered.push_back(first);
               // Called from within a delivery, so run must accept a job while the loop is handing
               // out results.
               worker.run([first] { return first + 1; }, [&](int second) { delivered.push_back(second); });
             });
  // The cap of 100 frames turns a lost delivery into a failed check instead of an endless loop.
  for (int frame = 0; frame < 100 && delivered.size() < 2; ++frame) {
    worker.waitUntilIdle();
    loop.runFrame();
  }
  EXPECT_EQ(delivered, (std::vector<int>{1, 2}));
}

TEST_F(WorkerFixture, GoingWaitsForTheJobUnderWayAndDropsTheRest) {
  // Atomic because jobs raise it on the worker's thread; the plain delivered counter is touched
  // only by deliveries.
  std::atomic<int> ran{0};
  std::atomic<bool> started{false};
  int delivered = 0;
  {
    Worker worker(loop);
    worker.run(
        [&] {
          started = true;
          // Keeps the first job busy while the block ends, so the three queued behind it have not
          // begun when the worker is destroyed.
          std::this_thread::sleep_for(std::chrono::milliseconds(20));
          return ++ran;
        },
        [&](int) { ++delivered; });
    for (int i = 0; i < 3; ++i) worker.run([&] { return ++ran; }, [&](int) { ++delivered; });
    while (!started.load()) std::this_thread::yield();
  }
  // It would be 4 if the queued jobs had run as well.
  EXPECT_EQ(ran.load(), 1) << "the job under way ends; the ones not begun never start";
  // Gives the finished job's result a chance to arrive, which it must not.
  loop.runFrame();
  EXPECT_EQ(delivered, 0) << "nothing is delivered once the worker is gone";
}

}  // namespace
