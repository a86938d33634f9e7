/*
 * Checks the two ways of combining tasks: WhenAll waits for every input and merges their outcomes,
 * WhenAny reports which input finished first. Most tests hold the inputs open with completion
 * sources and finish them out of order, which separates argument order from completion order. Both
 * accept a vector of tasks or separate arguments, and both report bad arguments through the
 * returned task. Observing faults matters here too, because a fault that nobody reads is logged at
 * a later drain.
 */
#include "platform/async/when_all.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "async_fixture.h"
#include "platform/async/task_completion_source.h"

namespace platform::async {
namespace {

class WhenAllTest : public AsyncTest {};

std::exception_ptr Error(const char* text) { return std::make_exception_ptr(std::runtime_error(text)); }

// Waits for the task and turns what it throws into text, so a test can tell which of several
// faults won. It would block on a pending task, so call it on a finished one.
std::string FaultText(const Task<void>& task) {
  try {
    task.Wait();
  } catch (const std::exception& error) {
    return error.what();
  }
  return "no fault";
}

TEST_F(WhenAllTest, CompletesWithTheResultsInArgumentOrderAfterTheLastTask) {
  TaskCompletionSource<int> a, b, c;
  Task<std::vector<int>> all = WhenAll(std::vector<Task<int>>{a.Task(), b.Task(), c.Task()});
  // Completed in the order c, a, b, yet the results must come out as 1, 2, 3: each is placed by
  // argument position.
  c.SetResult(3);
  a.SetResult(1);
  EXPECT_FALSE(all.IsCompleted());
  b.SetResult(2);
  ASSERT_TRUE(all.IsCompletedSuccessfully());
  EXPECT_EQ(all.Result(), (std::vector<int>{1, 2, 3}));
}

TEST_F(WhenAllTest, OfNothingOrOfFinishedTasksCompletesAtOnce) {
  // With no inputs there is no last completion to wait for, so the combined task must be complete
  // on return.
  EXPECT_TRUE(WhenAll(std::vector<Task<int>>{}).IsCompletedSuccessfully());
  EXPECT_TRUE(WhenAll(std::vector<Task<void>>{}).IsCompletedSuccessfully());
  // Separate arguments may have different result types; the values are not collected.
  EXPECT_TRUE(WhenAll(Task<void>::CompletedTask(), Task<int>::FromResult(1)).IsCompletedSuccessfully());
}

TEST_F(WhenAllTest, FaultsWithTheFirstFaultInArgumentOrderOnlyAfterAllFinished) {
  TaskCompletionSource<void> a, b, c;
  Task<void> all = WhenAll(a.Task(), b.Task(), c.Task());
  // The last argument fails first, so picking the earliest fault in time would give "third"
  // instead of "second".
  c.SetException(Error("third"));
  b.SetException(Error("second"));
  EXPECT_FALSE(all.IsCompleted()) << "a is still running";
  a.SetResult();
  ASSERT_TRUE(all.IsFaulted());
  EXPECT_EQ(FaultText(all), "second");
  MainThread::Drain();
  // Neither child's fault was read directly. Even "third", which lost, must count as observed or
  // the drain would log it.
  EXPECT_TRUE(Exceptions().empty()) << "the children's faults travel through WhenAll";
}

TEST_F(WhenAllTest, AFaultOutranksACancellationAndACancellationOutranksSuccess) {
  struct Case {
    const char* name;
    TaskStatus first, second, expected;
  };
  // The cancelled input comes before the faulted one, so simply taking the first input that did
  // not succeed would give the wrong status.
  const Case cases[] = {
      {"fault after cancel", TaskStatus::Canceled, TaskStatus::Faulted, TaskStatus::Faulted},
      {"cancel after success", TaskStatus::RanToCompletion, TaskStatus::Canceled, TaskStatus::Canceled},
      {"two successes", TaskStatus::RanToCompletion, TaskStatus::RanToCompletion, TaskStatus::RanToCompletion},
  };
  // Makes an input that has already ended in the given status; every other status falls to the
  // default and gives a success.
  auto make = [](TaskStatus status) {
    switch (status) {
      case TaskStatus::Faulted: return Task<int>::FromException(Error("f"));
      case TaskStatus::Canceled: return Task<int>::FromCanceled();
      default: return Task<int>::FromResult(0);
    }
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto all = WhenAll(std::vector<Task<int>>{make(c.first), make(c.second)});
    EXPECT_EQ(all.Status(), c.expected);
    (void)all.Exception();
  }
}

TEST_F(WhenAllTest, AnEmptyTaskIsAnArgumentError) {
  // The call itself does not throw: the bad argument comes back as a fault, so a caller that
  // awaits the result meets it there.
  auto all = WhenAll(std::vector<Task<int>>{Task<int>::FromResult(1), Task<int>()});
  ASSERT_TRUE(all.IsFaulted());
  EXPECT_THROW(all.Wait(), std::invalid_argument);
}

TEST_F(WhenAllTest, WhenAnyGivesTheIndexOfTheFirstToFinish) {
  TaskCompletionSource<void> a, b, c;
  Task<std::size_t> any = WhenAny(a.Task(), b.Task(), c.Task());
  EXPECT_FALSE(any.IsCompleted());
  // A faulted task counts as finished. WhenAny yields its index, 1, and leaves reading the fault
  // to the caller.
  b.SetException(Error("b failed"));
  ASSERT_TRUE(any.IsCompletedSuccessfully()) << "WhenAny does not fault for a faulted winner";
  EXPECT_EQ(any.Result(), 1u);
  // A later finisher must neither change the index nor try to complete the combined task a second
  // time.
  c.SetResult();
  EXPECT_EQ(any.Result(), 1u);
  (void)b.Task().Exception();
}

TEST_F(WhenAllTest, WhenAnyOfFinishedTasksPicksTheLowestIndex) {
  TaskCompletionSource<int> pending;
  // Inputs 1 and 2 are both finished on entry, so position decides; input 0 is still pending and
  // is passed over.
  auto any = WhenAny(std::vector<Task<int>>{pending.Task(), Task<int>::FromResult(1), Task<int>::FromResult(2)});
  ASSERT_TRUE(any.IsCompleted());
  EXPECT_EQ(any.Result(), 1u);
}

TEST_F(WhenAllTest, WhenAnyOfNothingOrOfAnEmptyTaskIsAnArgumentError) {
  EXPECT_THROW(WhenAny(std::vector<Task<int>>{}).Wait(), std::invalid_argument);
  // The empty task is refused even though the input before it has finished and could have won.
  EXPECT_THROW(WhenAny(Task<void>::CompletedTask(), Task<void>()).Wait(), std::invalid_argument);
}

TEST_F(WhenAllTest, AwaitingWhenAllInsideACoroutineResumesWhenTheLastCompletes) {
  std::vector<std::string> trace;
  TaskCompletionSource<int> a, b;
  auto sum = [&trace](Task<int> x, Task<int> y) -> Task<int> {
    std::vector<Task<int>> both{x, y};  // g++ 12 rejects a braced list inside co_await
    auto values = co_await WhenAll(both);
    trace.push_back("resumed");
    co_return values[0] + values[1];
  };
  Task<int> total = sum(a.Task(), b.Task());
  // One of two inputs is done, so the coroutine stays suspended; the second SetResult resumes it
  // within that call, giving 2 + 5 = 7.
  a.SetResult(2);
  EXPECT_TRUE(trace.empty());
  b.SetResult(5);
  EXPECT_EQ(trace, std::vector<std::string>{"resumed"});
  EXPECT_EQ(total.Result(), 7);
}

}  // namespace
}  // namespace platform::async
