/*
 * Checks a thread pool with real threads: which threads run posted work, what a throwing item
 * does, and what shutdown does with running and queued items. Tests build their own small pools so
 * that the number of workers is known, and wait with a time limit so that a hang turns into a
 * failure. State shared with workers is guarded by a mutex or read after a latch has opened.
 */
#include "platform/async/thread_pool.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>

#include "async_fixture.h"

namespace platform::async {
namespace {

class ThreadPoolTest : public AsyncTest {};

// A bounded wait for work on real threads; never a sleep.
class Latch {
 public:
  explicit Latch(int count) : count_(count) {}
  // The waiters are woken only on the step to zero; further calls make the count negative, which
  // still reads as open.
  void CountDown() {
    std::lock_guard lock(mutex_);
    if (--count_ == 0) done_.notify_all();
  }
  bool WaitFor(std::chrono::seconds limit = std::chrono::seconds(10)) {
    std::unique_lock lock(mutex_);
    // The predicate is checked before sleeping, so a countdown that finished earlier is not
    // missed. Returns false if the limit passes first.
    return done_.wait_for(lock, limit, [this] { return count_ <= 0; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable done_;
  int count_;
};

TEST_F(ThreadPoolTest, TheProcessPoolHasAtLeastTwoWorkers) {
  EXPECT_GE(ThreadPool::Instance().WorkerCount(), 2u);
  EXPECT_FALSE(ThreadPool::IsPoolThread());
}

TEST_F(ThreadPoolTest, RunsPostedWorkOnItsWorkers) {
  ThreadPool pool(3);
  Latch latch(20);
  std::mutex mutex;
  std::set<std::thread::id> threads;
  bool allOnWorkers = true;
  for (int i = 0; i < 20; ++i)
    pool.Post([&] {
      {
        std::lock_guard lock(mutex);
        threads.insert(std::this_thread::get_id());
        allOnWorkers = allOnWorkers && pool.IsWorkerThread() && ThreadPool::IsPoolThread();
      }
      // Counted down after the inner lock is released and the results are stored, so the main
      // thread reads them only once all 20 items have written.
      latch.CountDown();
    });
  ASSERT_TRUE(latch.WaitFor());
  EXPECT_TRUE(allOnWorkers);
  EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u);
  // Not an exact count, since one quick worker may take several items and leave another idle.
  EXPECT_LE(threads.size(), 3u);
}

TEST_F(ThreadPoolTest, AThrowingItemIsLoggedAndTheWorkerGoesOn) {
  // With one worker the items run in order, so the latch opens only after the throwing item has
  // been dealt with.
  ThreadPool pool(1);
  Latch latch(1);
  pool.Post([] { throw std::runtime_error("pool work failed"); });
  pool.Post([&] { latch.CountDown(); });
  ASSERT_TRUE(latch.WaitFor());
  EXPECT_EQ(Exceptions(), std::vector<std::string>{"std::runtime_error: pool work failed"});
}

TEST_F(ThreadPoolTest, ShutdownFinishesRunningWorkAndDropsTheRest) {
  ThreadPool pool(1);
  std::mutex mutex;
  std::condition_variable changed;
  bool started = false, release = false, ranQueued = false;
  // Serves only to show when the queued lambda is destroyed: after the reset below, the copy
  // inside the pool is the sole owner.
  auto dropped = std::make_shared<int>(0);
  std::weak_ptr<int> droppedWatch = dropped;
  // Occupies the only worker until release is set, which keeps the next item in the queue. The
  // wait gives up the mutex, so the main thread can get in.
  pool.Post([&] {
    std::unique_lock lock(mutex);
    started = true;
    changed.notify_all();
    changed.wait(lock, [&] { return release; });
  });
  pool.Post([&ranQueued, dropped] { ranQueued = true; });
  dropped.reset();
  {
    std::unique_lock lock(mutex);
    ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(10), [&] { return started; }));
  }
  // Shutdown waits for the running item, so it needs its own thread; called here it would block
  // before release could be set.
  std::thread stopper([&] { pool.Shutdown(); });
  // The pool refuses (destroys at once) what is posted once it is stopping;
  // only then may the running item end, or the worker could take the next one.
  for (;;) {
    auto probe = std::make_shared<int>(0);
    std::weak_ptr<int> watch = probe;
    pool.Post([probe] {});
    probe.reset();
    // The worker is still held, so a probe cannot have been run and destroyed; an expired one
    // means the pool is stopping.
    if (watch.expired()) break;
    std::this_thread::yield();
  }
  {
    std::lock_guard lock(mutex);
    release = true;
  }
  changed.notify_all();
  stopper.join();
  EXPECT_FALSE(ranQueued);
  EXPECT_TRUE(droppedWatch.expired()) << "the queued item was destroyed";
  bool ranLate = false;
  pool.Post([&] { ranLate = true; });
  EXPECT_FALSE(ranLate);
}

}  // namespace
}  // namespace platform::async
