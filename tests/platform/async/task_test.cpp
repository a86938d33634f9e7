/*
 * Checks the Task coroutine type from the consumer's side: when a body runs, when its awaiter
 * resumes, and how a result, fault or cancellation travels. A body runs inside the call that
 * creates it until it awaits something pending, and the rest runs inside the call that completes
 * that something. No drain is needed here because the tests await and complete on the same thread.
 * Many tests append to a trace from both the coroutine and the caller, so the order of entries
 * shows which code ran inside which call.
 */
#include "platform/async/task.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "async_fixture.h"
#include "platform/async/task_completion_source.h"

namespace platform::async {
namespace {

using Trace = std::vector<std::string>;

class TaskTest : public AsyncTest {};

// Leaves an entry before and after its await, which makes the point of suspension visible in the
// trace. A fault or cancellation of input leaves through the co_await, so the second entry is then
// missing. trace is a reference and must outlive the returned task.
Task<int> AddOne(Trace& trace, Task<int> input) {
  trace.push_back("AddOne begins");
  int value = co_await input;
  trace.push_back("AddOne resumed with " + std::to_string(value));
  co_return value + 1;
}

// The co_return is not reached but makes the function a coroutine, so the exception is stored in
// the returned task instead of leaving the call.
Task<void> Throws(Trace& trace) {
  trace.push_back("Throws runs");
  throw std::runtime_error("broken");
  co_return;
}

TEST_F(TaskTest, RunsEagerlyUpToTheFirstSuspension) {
  Trace trace;
  TaskCompletionSource<int> source;
  Task<int> task = AddOne(trace, source.Task());
  trace.push_back("call returned");
  EXPECT_EQ(trace, (Trace{"AddOne begins", "call returned"}));
  EXPECT_FALSE(task.IsCompleted());
  source.SetResult(1);
  EXPECT_EQ(task.Result(), 2);
}

TEST_F(TaskTest, AwaitingAFinishedTaskContinuesInTheSameCall) {
  Trace trace;
  // The input is already complete, so AddOne does not suspend and both of its entries come before
  // "call returned".
  Task<int> task = AddOne(trace, Task<int>::FromResult(41));
  trace.push_back("call returned");
  EXPECT_EQ(trace, (Trace{"AddOne begins", "AddOne resumed with 41", "call returned"}));
  ASSERT_TRUE(task.IsCompletedSuccessfully());
  EXPECT_EQ(task.Result(), 42);
}

TEST_F(TaskTest, APendingTaskResumesItsAwaiterInsideTheCompletingCall) {
  Trace trace;
  TaskCompletionSource<int> source;
  Task<int> task = AddOne(trace, source.Task());
  trace.push_back("before SetResult");
  source.SetResult(7);
  trace.push_back("after SetResult");
  EXPECT_EQ(trace, (Trace{"AddOne begins", "before SetResult", "AddOne resumed with 7", "after SetResult"}));
  EXPECT_EQ(task.Result(), 8);
}

TEST_F(TaskTest, AChainOfPendingTasksCompletesInOneCall) {
  Trace trace;
  TaskCompletionSource<int> source;
  Task<int> first = AddOne(trace, source.Task());
  // Each link awaits the one before, so a single SetResult(0) runs through the chain: first gives
  // 1, second 2, third 3.
  Task<int> second = AddOne(trace, first);
  Task<int> third = AddOne(trace, second);
  source.SetResult(0);
  EXPECT_TRUE(third.IsCompletedSuccessfully());
  EXPECT_EQ(third.Result(), 3);
}

TEST_F(TaskTest, SeveralAwaitersResumeInTheOrderTheyAwaited) {
  Trace trace;
  TaskCompletionSource<int> source;
  // The captured trace lives in the closure, not in the coroutine frame, so the named lambda has
  // to outlive the three suspended tasks.
  auto awaiter = [&trace](std::string name, Task<int> task) -> Task<void> {
    int value = co_await task;
    trace.push_back(name + " " + std::to_string(value));
  };
  Task<void> a = awaiter("a", source.Task());
  Task<void> b = awaiter("b", source.Task());
  Task<void> c = awaiter("c", source.Task());
  source.SetResult(5);
  EXPECT_EQ(trace, (Trace{"a 5", "b 5", "c 5"}));
}

TEST_F(TaskTest, AnExceptionEndsTheTaskAndReachesTheAwaiter) {
  Trace trace;
  Task<void> failing = Throws(trace);
  EXPECT_TRUE(failing.IsFaulted());
  // Rethrowing at the co_await lets an ordinary catch handle the fault, after which outer ends
  // successfully although inner stays faulted.
  auto awaiter = [&trace](Task<void> inner) -> Task<void> {
    try {
      co_await inner;
      trace.push_back("not reached");
    } catch (const std::runtime_error& error) {
      trace.push_back(std::string("caught ") + error.what());
    }
  };
  Task<void> outer = awaiter(failing);
  EXPECT_TRUE(outer.IsCompletedSuccessfully());
  EXPECT_EQ(trace, (Trace{"Throws runs", "caught broken"}));
}

TEST_F(TaskTest, AnUncaughtFaultTravelsUpAChainOfAwaits) {
  TaskCompletionSource<int> source;
  Trace trace;
  Task<int> first = AddOne(trace, source.Task());
  Task<int> second = AddOne(trace, first);
  // Neither AddOne catches, so the fault ends first and is then rethrown into second. The type
  // survives both steps: out_of_range is still what a waiter catches.
  source.SetException(std::make_exception_ptr(std::out_of_range("index")));
  ASSERT_TRUE(second.IsFaulted());
  EXPECT_THROW(second.Result(), std::out_of_range);
  EXPECT_THROW(first.Wait(), std::out_of_range);
}

TEST_F(TaskTest, CancellationEndsAwaitersCancelledNotFaulted) {
  TaskCompletionSource<int> source;
  Trace trace;
  Task<int> awaiting = AddOne(trace, source.Task());
  source.SetCanceled();
  EXPECT_TRUE(awaiting.IsCanceled());
  // Cancellation is a state of its own: Exception() stays null, while Wait() still throws to say
  // there is no result.
  EXPECT_EQ(awaiting.Exception(), nullptr);
  EXPECT_THROW(awaiting.Wait(), TaskCanceledException);
}

TEST_F(TaskTest, FactoriesMakeCompletedTasks) {
  EXPECT_TRUE(Task<void>::CompletedTask().IsCompletedSuccessfully());
  EXPECT_EQ(Task<std::string>::FromResult("x").Result(), "x");
  auto faulted = Task<int>::FromException(std::make_exception_ptr(std::logic_error("no")));
  EXPECT_TRUE(faulted.IsFaulted());
  EXPECT_THROW(faulted.Result(), std::logic_error);
  EXPECT_TRUE(Task<void>::FromCanceled().IsCanceled());
  // A null fault is refused by the factory call itself; no faulted task is returned that would
  // need a Wait to reveal it.
  EXPECT_THROW(Task<void>::FromException(nullptr), std::invalid_argument);
}

TEST_F(TaskTest, ExceptionGivesTheFaultOfAFaultedTaskOnly) {
  auto error = std::make_exception_ptr(std::runtime_error("e"));
  // Comparing exception_ptr values checks that the very same exception object is handed back, not
  // an equal copy.
  EXPECT_EQ(Task<int>::FromException(error).Exception(), error);
  EXPECT_EQ(Task<int>::FromResult(1).Exception(), nullptr);
  TaskCompletionSource<int> pending;
  EXPECT_EQ(pending.Task().Exception(), nullptr);
}

TEST_F(TaskTest, AnEmptyTaskIsNeverCompletedAndCannotBeAwaitedOrWaited) {
  Task<int> empty;
  EXPECT_FALSE(empty.IsValid());
  EXPECT_FALSE(empty.IsCompleted());
  EXPECT_THROW(empty.Wait(), std::logic_error);
  Trace trace;
  // AddOne starts normally and the await of the empty task throws inside its body. The caller
  // therefore gets a faulted task, not an exception from the call.
  Task<int> awaiting = AddOne(trace, empty);
  EXPECT_TRUE(awaiting.IsFaulted());
  EXPECT_THROW(awaiting.Result(), std::logic_error);
}

TEST_F(TaskTest, CopiesShareOneStateAndConvertToTaskOfVoid) {
  TaskCompletionSource<int> source;
  Task<int> a = source.Task();
  Task<int> b = a;
  // The untyped handle drops the result type but follows the same state, so it sees the completion
  // made later through source.
  Task<void> untyped = a;
  EXPECT_TRUE(a == b);
  source.SetResult(3);
  EXPECT_TRUE(b.IsCompletedSuccessfully());
  EXPECT_TRUE(untyped.IsCompletedSuccessfully());
}

TEST_F(TaskTest, AwaitingTwiceYieldsTheResultEachTime) {
  auto twice = [](Task<std::string> task) -> Task<std::string> {
    // Awaiting must not move the result out of the shared state, or the second await would give an
    // empty string instead of another "ab".
    std::string first = co_await task;
    std::string second = co_await task;
    co_return first + second;
  };
  EXPECT_EQ(twice(Task<std::string>::FromResult("ab")).Result(), "abab");
}

TEST_F(TaskTest, OnCompletedRunsACallbackAtCompletionOrAtOnce) {
  Trace trace;
  TaskCompletionSource<int> source;
  Task<int> task = source.Task();
  task.OnCompleted([&trace] { trace.push_back("pending one"); });
  EXPECT_TRUE(trace.empty());
  source.SetResult(1);
  // The task has already finished, so the callback runs within this call; otherwise the second
  // entry would be missing from the trace.
  task.OnCompleted([&trace] { trace.push_back("finished one"); });
  EXPECT_EQ(trace, (Trace{"pending one", "finished one"}));
  EXPECT_THROW(Task<int>().OnCompleted([] {}), std::logic_error);
}

TEST_F(TaskTest, AThrowingCallbackIsLoggedAndLaterWaitersStillResume) {
  Trace trace;
  TaskCompletionSource<int> source;
  // Registered ahead of the awaiter, so it runs first. If its exception escaped from SetResult,
  // AddOne would never be resumed.
  source.Task().OnCompleted([] { throw std::runtime_error("callback failed"); });
  Task<int> awaiter = AddOne(trace, source.Task());
  source.SetResult(1);
  EXPECT_EQ(awaiter.Result(), 2);
  EXPECT_EQ(Exceptions(), std::vector<std::string>{"std::runtime_error: callback failed"});
}

}  // namespace
}  // namespace platform::async
