// Where an awaiter resumes: inline when the task completes on the thread context
// the awaiter was on (or the awaiter had none), else posted back to that context.
#include <gtest/gtest.h>

#include <coroutine>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "async_fixture.h"
#include "platform/async/task.h"
#include "platform/async/task_completion_source.h"

namespace platform::async {
namespace {

class TaskContextTest : public AsyncTest {};

// Awaits input and notes which thread it resumed on, giving entries such as "main 4". The context
// that counts is the one current when Record is called, since it runs straight to the await. trace
// is held by reference and must outlive the coroutine.
Task<int> Record(std::vector<std::string>& trace, Task<int> input) {
  int value = co_await input;
  trace.push_back(std::string(MainThread::IsMainThread() ? "main" : "other") + " " + std::to_string(value));
  co_return value;
}

TEST_F(TaskContextTest, AMainThreadAwaiterOfWorkCompletedElsewhereResumesAtTheDrain) {
  std::vector<std::string> trace;
  TaskCompletionSource<int> source;
  Task<int> task = Record(trace, source.Task());
  // Joining first means the task has already completed when trace is checked, so an empty trace
  // shows that the awaiter was posted and not merely late.
  std::thread([&] { source.SetResult(4); }).join();
  EXPECT_TRUE(trace.empty());
  EXPECT_FALSE(task.IsCompleted());
  MainThread::Drain();
  EXPECT_EQ(trace, std::vector<std::string>{"main 4"});
  EXPECT_EQ(task.Result(), 4);
}

TEST_F(TaskContextTest, AnAwaiterWithoutAContextResumesInlineOnTheCompletingThread) {
  std::vector<std::string> trace;
  TaskCompletionSource<int> source;
  Task<int> task;
  // The new thread has no context, so the await records none. Assigning task inside the thread is
  // fine because join comes before its next use.
  std::thread([&] { task = Record(trace, source.Task()); }).join();
  // No drain follows: the awaiter runs inside SetResult, on the main thread only because that is
  // where the completing call is made.
  source.SetResult(2);
  EXPECT_EQ(trace, std::vector<std::string>{"main 2"});
}

TEST_F(TaskContextTest, AwaitersOnDifferentContextsEachGoHome) {
  std::vector<std::string> trace;
  TaskCompletionSource<int> source;
  SynchronizationContext other;
  Task<int> onMain = Record(trace, source.Task());
  Task<int> onOther;
  {
    // The scope needs to cover only the call, because the await inside Record happens before it
    // returns.
    ScopedSynchronizationContext scope(&other);
    onOther = Record(trace, source.Task());
  }
  source.SetResult(1);
  EXPECT_EQ(trace, std::vector<std::string>{"main 1"}) << "the other context's awaiter waits for it";
  // Until its own context is run, the second awaiter stays queued there; draining the main context
  // would not reach it.
  EXPECT_EQ(other.RunPending(), 1u);
  EXPECT_EQ(trace.size(), 2u);
}

TEST_F(TaskContextTest, WaitBlocksUntilAnotherThreadCompletesTheTask) {
  TaskCompletionSource<int> source;
  // The thread holds its own copy of the source. Result() either blocks until the value 9 is set
  // or finds it already there, so the test passes in both orders.
  std::thread completer([source]() mutable { source.SetResult(9); });
  EXPECT_EQ(source.Task().Result(), 9);
  completer.join();
}

TEST_F(TaskContextTest, AFaultDroppedOnAnotherThreadIsReportedOnTheMainThread) {
  std::thread([] {
    TaskCompletionSource<void> source;
    // The source is the only owner and dies with the lambda, so the fault becomes unobserved on
    // that thread. Its report still waits for the main drain.
    source.SetException(std::make_exception_ptr(std::runtime_error("dropped elsewhere")));
  }).join();
  EXPECT_TRUE(Exceptions().empty());
  MainThread::Drain();
  EXPECT_EQ(Exceptions(), std::vector<std::string>{"std::runtime_error: dropped elsewhere"});
}

// A coroutine type of someone else's, whose frames its owner destroys.
struct Foreign {
  // The body starts at once and the frame stays suspended at its end, so it is not freed by
  // finishing. Whoever holds the handle must call destroy exactly once.
  struct promise_type {
    Foreign get_return_object() { return Foreign{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept {}
  };
  std::coroutine_handle<promise_type> frame;
};

Foreign AwaitFromForeign(bool& resumed, Task<void> gate) {
  co_await gate;
  resumed = true;
}

TEST_F(TaskContextTest, AForeignCoroutineIsResumedButNeverDestroyedByATask) {
  bool resumed = false;
  Foreign kept;
  {
    TaskCompletionSource<void> gate;
    Foreign done = AwaitFromForeign(resumed, gate.Task());
    gate.SetResult();
    EXPECT_TRUE(resumed);
    // Valid because the frame is parked at its final suspension; a task that had destroyed it on
    // resuming would make this a double free.
    done.frame.destroy();
    // The temporary source dies at the end of this statement, leaving the coroutine suspended on a
    // task that nobody can complete.
    kept = AwaitFromForeign(resumed, TaskCompletionSource<void>().Task());
  }
  // The abandoned source left the foreign frame alone: its owner still holds it.
  EXPECT_FALSE(kept.frame.done());
  // Destroying a frame suspended at an await is allowed, and its gate parameter is released with
  // it.
  kept.frame.destroy();
}

}  // namespace
}  // namespace platform::async
