/*
 * Checks awaits that move a coroutine to a pool worker or to the main thread. Switching to where
 * the code already runs continues without suspending; otherwise the rest is handed to a worker or
 * left for the next main drain. The pool tests let the coroutine run free and wait on a flag,
 * because its task handle is dropped at once.
 */
#include "platform/async/thread_switch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "async_fixture.h"
#include "platform/async/task.h"
#include "platform/async/thread_pool.h"

namespace platform::async {
namespace {

class ThreadSwitchTest : public AsyncTest {
 protected:
  std::mutex mutex;
  std::condition_variable changed;
  bool done = false;

  // Called last in a coroutine: its earlier plain writes become visible to the main thread through
  // this mutex, so the tests read them without a lock after WaitDone.
  void MarkDone() {
    std::lock_guard lock(mutex);
    done = true;
    changed.notify_all();
  }
  bool WaitDone() {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, std::chrono::seconds(10), [&] { return done; });
  }
};

TEST_F(ThreadSwitchTest, SwitchingToThePoolFromTheMainThreadGoesOnOnAWorker) {
  bool onPool = false;
  std::thread::id worker;
  auto hop = [&]() -> Task<void> {
    co_await SwitchToThreadPool();
    onPool = ThreadPool::IsPoolThread();
    worker = std::this_thread::get_id();
    MarkDone();
  };
  // The frame keeps running without a handle, but hop and the captured locals must stay alive
  // until WaitDone returns.
  hop().Forget();
  ASSERT_TRUE(WaitDone());
  EXPECT_TRUE(onPool);
  EXPECT_NE(worker, std::this_thread::get_id());
}

TEST_F(ThreadSwitchTest, SwitchingToWhereTheCallerAlreadyIsContinuesInline) {
  // Asking await_ready directly shows whether an await would suspend, without moving the test to
  // another thread.
  EXPECT_TRUE(SwitchToMainThread().await_ready());
  EXPECT_FALSE(SwitchToThreadPool().await_ready());
  bool inlineOnPool = false;
  std::thread::id before, after;
  auto probe = [&]() -> Task<void> {
    before = std::this_thread::get_id();
    inlineOnPool = SwitchToThreadPool().await_ready();
    co_await SwitchToThreadPool();
    after = std::this_thread::get_id();
    MarkDone();
  };
  // probe has to start on a worker, so the pool runs the call; equal thread ids then show that the
  // await did not hop to another one.
  ThreadPool::Instance().Post([&] { probe().Forget(); });
  ASSERT_TRUE(WaitDone());
  EXPECT_TRUE(inlineOnPool);
  EXPECT_EQ(before, after);
}

TEST_F(ThreadSwitchTest, SwitchingToTheMainThreadFromAnotherThreadWaitsForTheDrain) {
  bool resumed = false;
  // Captureless: a lambda coroutine's captures die with the closure, which is a
  // temporary here; the state it needs comes in as a parameter instead.
  auto toMain = [](bool& flag) -> Task<void> {
    co_await SwitchToMainThread();
    flag = MainThread::IsMainThread();
  };
  std::thread([&] { toMain(resumed).Forget(); }).join();
  // The other thread has ended by now, so the rest of toMain can only be waiting in the main
  // queue.
  EXPECT_FALSE(resumed);
  MainThread::Drain();
  EXPECT_TRUE(resumed);
}

}  // namespace
}  // namespace platform::async
