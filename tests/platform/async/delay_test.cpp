/*
 * Checks the path of a realtime delay from the virtual timer service back to the coroutine
 * awaiting it. Advancing the clock fires the timers that are due, but a timer only posts to the
 * captured context; the coroutine resumes when the main thread is drained. Tests therefore advance
 * first and drain second, except where there is no context to post to.
 */
#include "platform/async/delay.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "async_fixture.h"

namespace platform::async {
namespace {

class DelayTest : public AsyncTest {};

Task<void> Sleeper(std::vector<std::string>& trace, double seconds) {
  trace.push_back("start");
  co_await DelayRealtime(seconds);
  trace.push_back(MainThread::IsMainThread() ? "resumed on main" : "resumed elsewhere");
}

TEST_F(DelayTest, ResumesOnTheCapturedContextOnlyWhenItIsDrained) {
  std::vector<std::string> trace;
  Task<void> task = Sleeper(trace, 1.0);
  MainThread::Drain();
  timers().Advance(0.5);
  MainThread::Drain();
  EXPECT_EQ(trace, std::vector<std::string>{"start"});
  timers().Advance(0.5);
  EXPECT_EQ(trace, std::vector<std::string>{"start"}) << "the timer only posts";
  EXPECT_FALSE(task.IsCompleted());
  MainThread::Drain();
  EXPECT_EQ(trace, (std::vector<std::string>{"start", "resumed on main"}));
  EXPECT_TRUE(task.IsCompletedSuccessfully());
}

TEST_F(DelayTest, ZeroAndNegativeDelaysStillGoThroughTheTimerAndThePost) {
  for (double seconds : {0.0, -2.0}) {
    SCOPED_TRACE(seconds);
    std::vector<std::string> trace;
    Task<void> task = Sleeper(trace, seconds);
    MainThread::Drain();
    EXPECT_FALSE(task.IsCompleted()) << "not due before the clock is advanced";
    // Moving the clock by nothing still fires timers that are already due, which both 0 and -2
    // seconds are.
    timers().Advance(0);
    EXPECT_FALSE(task.IsCompleted());
    MainThread::Drain();
    EXPECT_TRUE(task.IsCompleted());
  }
}

TEST_F(DelayTest, WithoutAContextItCompletesOnTheThreadThatFiresTheTimer) {
  Task<void> task;
  // A plain thread has no context to capture, so the later `Advance` completes the task directly
  // on the test thread, with no drain. The join makes sure `task` is assigned before it is read.
  std::thread([&] { task = DelayRealtime(1.0); }).join();
  timers().Advance(1.0);
  EXPECT_TRUE(task.IsCompletedSuccessfully());
}

TEST_F(DelayTest, DelaysEndInDueOrder) {
  std::vector<std::string> trace;
  auto named = [&trace](std::string name, double seconds) -> Task<void> {
    co_await DelayRealtime(seconds);
    trace.push_back(name);
  };
  named("late", 2.0).Forget();
  named("early", 1.0).Forget();
  // One jump passes both due times, so the order must come from the times 1 and 2 and not from the
  // order of the starts.
  timers().Advance(3.0);
  MainThread::Drain();
  EXPECT_EQ(trace, (std::vector<std::string>{"early", "late"}));
}

TEST_F(DelayTest, AWaiterWhoseTimerServiceGoesAwayIsDestroyedNotLeaked) {
  struct Flag {
    bool& destroyed;
    ~Flag() { destroyed = true; }
  };
  bool destroyed = false;
  {
    auto service = std::make_shared<VirtualTimerService>();
    TimerService::Set(service);
    // The flag is a parameter, not a capture, because the lambda is a temporary that dies with
    // this statement while its suspended frame lives on.
    [](bool& flag) -> Task<void> {
      Flag local{flag};
      co_await DelayRealtime(10);
    }(destroyed)
                          .Forget();
    // The local pointer still holds the service here. It goes at the closing brace, and the
    // pending timer and the frame waiting on it go too.
    TimerService::Set(nullptr);
  }
  EXPECT_TRUE(destroyed);
}

}  // namespace
}  // namespace platform::async
