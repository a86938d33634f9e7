/*
 * Checks the producer side of a task: a TaskCompletionSource ends its task once, and whatever
 * comes later leaves that outcome alone. The Set calls throw when the task has already ended,
 * while the TrySet calls return false. Copies of a source, and the Task handles taken from it,
 * refer to one shared state, so completing through one is seen through the others.
 */
#include "platform/async/task_completion_source.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "async_fixture.h"

namespace platform::async {
namespace {

class TaskCompletionSourceTest : public AsyncTest {};

const char* const kAlreadyCompleted =
    "An attempt was made to transition a task to a final state when it had already completed.";

TEST_F(TaskCompletionSourceTest, TheFirstCompletionWinsAndLaterSetsThrow) {
  enum class First { Result, Exception, Canceled };
  // Each way of ending the task gets a fresh source, then meets the same six later attempts, so no
  // kind of ending can be overwritten by another.
  for (First first : {First::Result, First::Exception, First::Canceled}) {
    SCOPED_TRACE(static_cast<int>(first));
    TaskCompletionSource<int> source;
    switch (first) {
      case First::Result: source.SetResult(1); break;
      case First::Exception: source.SetException(std::make_exception_ptr(std::runtime_error("x"))); break;
      case First::Canceled: source.SetCanceled(); break;
    }
    // Taken before the later attempts, to compare with the status after them.
    auto status = source.Task().Status();
    try {
      source.SetResult(2);
      ADD_FAILURE() << "second SetResult did not throw";
    } catch (const std::logic_error& error) {
      EXPECT_STREQ(error.what(), kAlreadyCompleted);
    }
    EXPECT_THROW(source.SetException(std::make_exception_ptr(std::runtime_error("y"))), std::logic_error);
    EXPECT_THROW(source.SetCanceled(), std::logic_error);
    EXPECT_FALSE(source.TrySetResult(3));
    EXPECT_FALSE(source.TrySetException(std::make_exception_ptr(std::runtime_error("z"))));
    EXPECT_FALSE(source.TrySetCanceled());
    EXPECT_EQ(source.Task().Status(), status);
    // Result() rethrows for a faulted or cancelled task, so the value is read only in the first
    // case; 1 rather than 2 or 3 shows that the first set won. Reading Exception() afterwards
    // counts as observing the fault, which keeps it from being reported as unobserved.
    if (first == First::Result) {
      EXPECT_EQ(source.Task().Result(), 1);
    }
    (void)source.Task().Exception();
  }
}

TEST_F(TaskCompletionSourceTest, TrySetReportsWhetherItCompletedTheTask) {
  TaskCompletionSource<void> source;
  EXPECT_TRUE(source.TrySetResult());
  EXPECT_FALSE(source.TrySetResult());
  EXPECT_TRUE(source.Task().IsCompletedSuccessfully());
}

TEST_F(TaskCompletionSourceTest, CopiesCompleteTheSameTask) {
  TaskCompletionSource<std::string> source;
  TaskCompletionSource<std::string> copy = source;
  copy.SetResult("done");
  EXPECT_EQ(source.Task().Result(), "done");
  EXPECT_FALSE(source.TrySetResult("again"));
}

TEST_F(TaskCompletionSourceTest, ANullExceptionIsRefused) {
  TaskCompletionSource<int> source;
  EXPECT_THROW(source.SetException(nullptr), std::invalid_argument);
  // The refused call must not use up the one completion, so the task is still pending.
  EXPECT_FALSE(source.Task().IsCompleted());
}

TEST_F(TaskCompletionSourceTest, AnAbandonedSourceLeavesItsTaskPending) {
  Task<int> task;
  {
    TaskCompletionSource<int> source;
    // The handle outlives the source, and losing the source neither cancels nor faults the task.
    // Waiting on it here would block for good.
    task = source.Task();
  }
  EXPECT_FALSE(task.IsCompleted());
}

}  // namespace
}  // namespace platform::async
