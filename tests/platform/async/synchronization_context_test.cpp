/*
 * Checks how work posted to a synchronization context waits in a queue until someone drains it,
 * mostly with the context that belongs to MainThread. The tests post from the main thread or from
 * others, then drain by hand and compare the order and the number of items run. A drain returns
 * how many items it took, counting ones that threw, and that number shows where one batch ends and
 * the next begins. The current context is a per-thread setting, which the last tests read from a
 * second thread and inside a scope.
 */
#include "platform/async/synchronization_context.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "async_fixture.h"

namespace platform::async {
namespace {

class SynchronizationContextTest : public AsyncTest {};

TEST_F(SynchronizationContextTest, RunsPostedWorkInOrderOnlyWhenDrained) {
  std::vector<int> ran;
  // i is captured by value because the loop variable is gone by the time the drain runs the items.
  for (int i = 0; i < 3; ++i) MainThread::Context().Post([&ran, i] { ran.push_back(i); });
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(MainThread::Context().PendingCount(), 3u);
  EXPECT_EQ(MainThread::Drain(), 3u);
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(MainThread::Drain(), 0u);
}

TEST_F(SynchronizationContextTest, WorkPostedDuringADrainWaitsForTheNextDrain) {
  int runs = 0;
  // Runs 1 and 2 post again and run 3 does not, so three drains take one item each. A drain that
  // also took new work would return 3 the first time.
  std::function<void()> repost = [&] {
    if (++runs < 3) MainThread::Context().Post(repost);
  };
  MainThread::Context().Post(repost);
  for (int drain = 1; drain <= 3; ++drain) {
    EXPECT_EQ(MainThread::Drain(), 1u);
    EXPECT_EQ(runs, drain);
  }
  EXPECT_EQ(MainThread::Context().PendingCount(), 0u);
}

TEST_F(SynchronizationContextTest, AThrowingItemIsLoggedAndTheDrainGoesOn) {
  std::vector<int> ran;
  MainThread::Context().Post([&] { ran.push_back(1); });
  MainThread::Context().Post([] { throw std::runtime_error("posted work failed"); });
  MainThread::Context().Post([&] { ran.push_back(3); });
  EXPECT_EQ(MainThread::Drain(), 3u);
  EXPECT_EQ(ran, (std::vector<int>{1, 3}));
  EXPECT_EQ(Exceptions(), std::vector<std::string>{"std::runtime_error: posted work failed"});
}

TEST_F(SynchronizationContextTest, TheMainThreadIsTheOneThatSetItAndHasTheMainContext) {
  EXPECT_TRUE(MainThread::IsMainThread());
  EXPECT_EQ(SynchronizationContext::Current(), &MainThread::Context());
  // Both variables start with the wrong answer, so the checks fail unless the other thread really
  // overwrote them.
  bool otherIsMain = true;
  SynchronizationContext* otherContext = &MainThread::Context();
  std::thread([&] {
    otherIsMain = MainThread::IsMainThread();
    otherContext = SynchronizationContext::Current();
  }).join();
  EXPECT_FALSE(otherIsMain);
  EXPECT_EQ(otherContext, nullptr);
}

TEST_F(SynchronizationContextTest, PostsFromOtherThreadsAllArrive) {
  std::vector<int> ran;
  std::vector<std::thread> posters;
  for (int t = 0; t < 4; ++t)
    posters.emplace_back([&ran] {
      // The items only run in the drain on this thread, so ran needs no lock although four threads
      // post: 4 x 100 gives 400.
      for (int i = 0; i < 100; ++i) MainThread::Context().Post([&ran] { ran.push_back(0); });
    });
  for (auto& poster : posters) poster.join();
  MainThread::Drain();
  EXPECT_EQ(ran.size(), 400u);
}

TEST_F(SynchronizationContextTest, AScopedContextIsCurrentForItsScope) {
  SynchronizationContext mine;
  {
    ScopedSynchronizationContext scope(&mine);
    EXPECT_EQ(SynchronizationContext::Current(), &mine);
  }
  EXPECT_EQ(SynchronizationContext::Current(), &MainThread::Context());
}

}  // namespace
}  // namespace platform::async
