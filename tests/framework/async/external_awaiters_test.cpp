// Awaiting a set of tasks and an external program.
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "framework/async/async_tools.h"
#include "platform/async/task_completion_source.h"
#include "platform/core/time.h"
#include "platform/process/process.h"
#include "platform/testing/engine_harness.h"
#include "task_completion_wait.h"

using platform::Process;
using platform::async::Task;
using platform::async::TaskCompletionSource;

namespace {

// The -1 in frame and code means not filled in. When the await throws, code stays at -1 and error
// holds the text.
struct Outcome {
  bool resumed = false;
  bool onMainThread = false;
  int frame = -1;
  int code = -1;
  std::string error;
};

// The process is taken by value, so the coroutine shares its ownership while suspended. The
// outcome is only referenced and must outlive the wait.
Task<void> AwaitExit(std::shared_ptr<Process> process, Outcome& out) {
  try {
    out.code = co_await AsyncTools::Await(process);
  } catch (const std::exception& e) {
    out.error = e.what();
  }
  out.resumed = true;
  out.onMainThread = AsyncTools::IsMainThread();
  out.frame = platform::Time::frameCount();
}

struct ExitCase {
  const char* label;
  std::vector<std::string> arguments;
  int expectedCode;
};

TEST(ProcessAwaiter, FinishesWithTheExitCodeOnTheMainThreadAndArgumentsAreNeverInterpreted) {
  // The third case expects a code other than 0 and 1, so an awaiter that passed on only success or
  // failure would be caught.
  const ExitCase cases[] = {
      {"success", {"true"}, 0},
      {"failure", {"false"}, 1},
      {"a code of its own", {"ls", "/no/such/folder/anywhere"}, 2},
      // `test` answers 0 only when it sees each argument exactly as given: a shell
      // would have split, expanded or run these.
      {"spaces and a command separator", {"test", "a b; exit 7", "=", "a b; exit 7"}, 0},
      {"a variable and a pattern", {"test", "$HOME*", "=", "$HOME*"}, 0},
      {"a command substitution", {"test", "$(false)`false`", "=", "$(false)`false`"}, 0},
  };
  for (const auto& c : cases) {
    platform::testing::EngineHarness harness;
    // Moves on to frame 1 before the program starts, so a recorded frame above 1 is later than the
    // one that began to wait.
    harness.Step();
    auto process = Process::Start(c.arguments);
    Outcome out;
    auto awaiting = AwaitExit(process, out);
    EXPECT_TRUE(async_test::StepUntil(harness, awaiting, [&] { return out.resumed; })) << c.label;
    EXPECT_EQ(out.code, c.expectedCode) << c.label;
    // The code is also read from the process itself, so the awaiter and the process must agree.
    EXPECT_EQ(process->ExitCode(), c.expectedCode) << c.label;
    EXPECT_TRUE(out.onMainThread) << c.label;
    EXPECT_GT(out.frame, 1) << c.label << ": resumes in a later frame, through the main thread's context";
  }
}

TEST(ProcessAwaiter, AProgramThatHasAlreadyExitedFinishesAtOnce) {
  platform::testing::EngineHarness harness;
  auto process = Process::Start({"false"});
  // Waiting for the real exit first makes sure the awaiter meets a finished program. No frame is
  // stepped in this test, so a continuation that needed one would leave resumed false.
  ASSERT_TRUE(process->WaitForExit(std::chrono::seconds(10)));
  auto task = AsyncTools::Await(process);
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_EQ(task.Result(), 1);
  Outcome out;
  AwaitExit(process, out).Forget();
  EXPECT_TRUE(out.resumed) << "continues inline, in the same call";
  EXPECT_EQ(out.code, 1);
}

TEST(ProcessAwaiter, AProgramEndedByASignalGives128PlusTheSignal) {
  platform::testing::EngineHarness harness;
  auto process = Process::Start({"sleep", "30"});
  Outcome out;
  auto awaiting = AwaitExit(process, out);
  // The program sleeps for 30 seconds, so it is still running after three frames and can only end
  // early through Kill.
  harness.Step(3);
  EXPECT_FALSE(out.resumed);
  process->Kill();
  EXPECT_TRUE(async_test::StepUntil(harness, awaiting, [&] { return out.resumed; }));
  // 9 is the number of SIGKILL, so the expected code is 137.
  EXPECT_EQ(out.code, 128 + 9);
  process->Kill();  // already ended: nothing
}

TEST(ProcessAwaiter, WhatCannotBeStartedOrAwaitedIsAClearError) {
  platform::testing::EngineHarness harness;
  // Written as a try block because the message matters too: it has to name the program that could
  // not be started.
  try {
    Process::Start({"/no/such/program", "x"});
    ADD_FAILURE() << "started a missing program";
  } catch (const std::system_error& e) {
    EXPECT_NE(std::string(e.what()).find("/no/such/program"), std::string::npos) << e.what();
  }
  // An empty argument list and an empty program name are both refused as invalid arguments, unlike
  // the missing program above, which is a system error.
  EXPECT_THROW(Process::Start({}), std::invalid_argument);
  EXPECT_THROW(Process::Start({""}), std::invalid_argument);
  // A null process does not throw from Await itself. The error is stored in the returned task and
  // comes out when that task is waited for.
  auto none = AsyncTools::Await(std::shared_ptr<Process>());
  EXPECT_TRUE(none.IsFaulted());
  EXPECT_THROW(none.Wait(), std::invalid_argument);
}

// The tasks are taken by value because callers pass a temporary list, which is gone after the
// calling statement while the coroutine may still be suspended. finished is set on success and on
// failure alike.
Task<void> AwaitAll(std::vector<Task<int>> tasks, bool& finished, std::string& error) {
  try {
    co_await AsyncTools::Await(tasks);
  } catch (const std::exception& e) {
    error = e.what();
  }
  finished = true;
}

TEST(TaskSetAwaiter, FinishesWhenTheLastTaskHasAndCarriesTheFirstFaultInOrder) {
  platform::testing::EngineHarness harness;
  TaskCompletionSource<int> a, b, c;
  bool finished = false;
  std::string error;
  AwaitAll({a.Task(), b.Task(), c.Task()}, finished, error).Forget();
  // The set's order is a, b, c, but the tasks end in the order c, a, b. An awaiter that kept the
  // earliest fault in time would report "c failed".
  c.SetException(std::make_exception_ptr(std::runtime_error("c failed")));
  a.SetResult(1);
  EXPECT_FALSE(finished) << "b is still running";
  b.SetException(std::make_exception_ptr(std::runtime_error("b failed")));
  harness.Step();
  EXPECT_TRUE(finished);
  EXPECT_EQ(error, "b failed") << "the first fault in the set's order, not in time";

  bool emptyFinished = false;
  std::string emptyError;
  // No step follows, so the empty set has to let the coroutine run through within this call.
  AwaitAll({}, emptyFinished, emptyError).Forget();
  EXPECT_TRUE(emptyFinished) << "an empty set is finished at once";
  EXPECT_EQ(emptyError, "");
}

}  // namespace
