// The real service runs on real threads: these wait for its callbacks with a
// bounded condition-variable wait, and assert order, not timing.
#include "platform/async/real_timer_service.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "async_fixture.h"
#include "platform/async/thread_pool.h"

namespace platform::async {
namespace {

// Collects callbacks that arrive on other threads. `Record` makes a callback that notes its
// number, and `WaitForFired` blocks the test thread until enough have come. `mutex` guards `fired`
// and `onPool`, so a test takes it before reading them.
class RealTimerServiceTest : public AsyncTest {
 protected:
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<int> fired;
  bool onPool = true;

  std::function<void()> Record(int value) {
    return [this, value] {
      std::lock_guard lock(mutex);
      fired.push_back(value);
      // Stays false once a single callback has run off the pool.
      onPool = onPool && ThreadPool::IsPoolThread();
      changed.notify_all();
    };
  }
  bool WaitForFired(std::size_t count) {
    std::unique_lock lock(mutex);
    // Gives false after ten seconds, so a lost callback fails the test and does not hang it. The
    // predicate also covers callbacks that fired before the wait began.
    return changed.wait_for(lock, std::chrono::seconds(10), [&] { return fired.size() >= count; });
  }
};

TEST_F(RealTimerServiceTest, FiresOnThePoolInDueOrder) {
  ThreadPool pool(1);  // one worker: callbacks run in the order they were handed over
  // Declared after the pool it points to, so it is destroyed first.
  RealTimerService service(&pool);
  // The later timer is scheduled first, so call order and due order differ.
  service.Schedule(0.05, Record(2));
  service.Schedule(0.0, Record(1));
  ASSERT_TRUE(WaitForFired(2));
  std::lock_guard lock(mutex);
  EXPECT_EQ(fired, (std::vector<int>{1, 2}));
  EXPECT_TRUE(onPool);
}

TEST_F(RealTimerServiceTest, ACancelledTimerIsDroppedAndNowMovesForward) {
  ThreadPool pool(1);
  RealTimerService service(&pool);
  auto dropped = std::make_shared<int>(0);
  std::weak_ptr<int> watch = dropped;
  // After the reset below, the callback's capture is the only owner, so an expired `watch` proves
  // that cancelling released the callback itself.
  TimerId id = service.Schedule(3600, [dropped] {});
  dropped.reset();
  double before = service.Now();
  EXPECT_TRUE(service.Cancel(id));
  EXPECT_TRUE(watch.expired());
  service.Schedule(0, Record(1));
  ASSERT_TRUE(WaitForFired(1));
  EXPECT_GE(service.Now(), before);
}

TEST_F(RealTimerServiceTest, ShutdownDropsPendingTimersAndRefusesNewOnes) {
  RealTimerService service;
  auto pending = std::make_shared<int>(0);
  std::weak_ptr<int> watch = pending;
  service.Schedule(3600, [pending] {});
  pending.reset();
  service.Shutdown();
  EXPECT_TRUE(watch.expired());
  // After shutdown an id of 0 tells the caller that nothing was scheduled.
  EXPECT_EQ(service.Schedule(0, [] {}), 0u);
}

}  // namespace
}  // namespace platform::async
