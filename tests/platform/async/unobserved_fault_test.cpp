// A fault nobody observes is reported once, on the main thread, when the main
// context drains; one that somebody observed is never reported.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "async_fixture.h"
#include "platform/async/task.h"
#include "platform/async/task_completion_source.h"

namespace platform::async {
namespace {

class UnobservedFaultTest : public AsyncTest {};

// The co_return is not reached; it makes this a coroutine, so the exception ends up in the
// returned task and the call itself does not throw.
Task<void> FailNow() {
  throw std::runtime_error("nobody listens");
  co_return;
}

// Fails only once gate completes, which lets a test drop the handle before there is a fault to
// report.
Task<void> FailAfter(Task<void> gate) {
  co_await gate;
  throw std::runtime_error("failed later");
}

const std::string kNobodyListens = "std::runtime_error: nobody listens";

TEST_F(UnobservedFaultTest, AForgottenFaultIsLoggedOnceAtTheNextDrain) {
  FailNow().Forget();
  EXPECT_TRUE(Exceptions().empty()) << "reported before the main thread drained";
  MainThread::Drain();
  EXPECT_EQ(Exceptions(), std::vector<std::string>{kNobodyListens});
  // A second drain finds nothing, because the first one took the report out of the queue.
  MainThread::Drain();
  EXPECT_EQ(Exceptions().size(), 1u);
}

TEST_F(UnobservedFaultTest, AFaultIsReportedWhenTheLastHandleGoes) {
  Task<void> held = FailNow();
  Task<void> copy = held;
  // Forget gives up this handle only. copy could still observe the fault, so the report has to
  // wait until it goes too.
  held.Forget();
  MainThread::Drain();
  EXPECT_TRUE(Exceptions().empty()) << "a handle still exists";
  copy.Forget();
  MainThread::Drain();
  EXPECT_EQ(Exceptions(), std::vector<std::string>{kNobodyListens});
}

TEST_F(UnobservedFaultTest, AFaultAfterTheHandleWasDroppedIsReportedWhenItHappens) {
  TaskCompletionSource<void> gate;
  // The suspended coroutine lives on without a handle, so the first drain has nothing to report.
  // The fault arises inside SetResult below, and the drain after that reports it.
  FailAfter(gate.Task()).Forget();
  MainThread::Drain();
  EXPECT_TRUE(Exceptions().empty());
  gate.SetResult();
  MainThread::Drain();
  EXPECT_EQ(Exceptions(), std::vector<std::string>{"std::runtime_error: failed later"});
}

TEST_F(UnobservedFaultTest, ObservedFaultsAreNotReported) {
  struct Case {
    const char* how;
    // A plain function pointer is enough because the three observers capture nothing.
    void (*observe)(const Task<void>&);
  };
  const Case cases[] = {
      {"Exception()", [](const Task<void>& t) { (void)t.Exception(); }},
      {"Wait()", [](const Task<void>& t) { EXPECT_THROW(t.Wait(), std::runtime_error); }},
      {"co_await",
       [](const Task<void>& t) {
         // The closure is a temporary, so the task is passed as a parameter, which the coroutine
         // frame keeps. Catching the fault lets this awaiter succeed; otherwise its own task would
         // be reported instead.
         [](Task<void> inner) -> Task<void> {
           try {
             co_await inner;
           } catch (const std::runtime_error&) {
           }
         }(t)
                                     .Forget();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    {
      // The handle must be gone before the drain, since a fault is not reported while a handle
      // exists and the check would then prove nothing.
      Task<void> task = FailNow();
      c.observe(task);
    }
    MainThread::Drain();
    EXPECT_TRUE(Exceptions().empty());
  }
}

TEST_F(UnobservedFaultTest, AFaultRethrownByAnAwaiterIsReportedOnceThroughTheAwaiter) {
  TaskCompletionSource<void> gate;
  // Awaiting counts as observing inner, and the rethrow gives the outer task a fault of its own.
  // Only the outer one is unobserved, hence one report and not two.
  auto passOn = [](Task<void> inner) -> Task<void> { co_await inner; };
  passOn(FailAfter(gate.Task())).Forget();
  gate.SetResult();
  MainThread::Drain();
  EXPECT_EQ(Exceptions(), std::vector<std::string>{"std::runtime_error: failed later"});
}

TEST_F(UnobservedFaultTest, CancellationIsNotAFault) {
  // Covers both ways to a cancelled task that nobody looks at: the factory here and a completion
  // source below.
  Task<void>::FromCanceled().Forget();
  TaskCompletionSource<int> source;
  source.SetCanceled();
  MainThread::Drain();
  EXPECT_TRUE(Exceptions().empty());
}

TEST_F(UnobservedFaultTest, AFaultedCompletionSourceNobodyObservedIsReported) {
  {
    // The source dies unread at the end of the block, so a fault set by hand is reported just like
    // one thrown in a coroutine.
    TaskCompletionSource<int> source;
    source.SetException(std::make_exception_ptr(std::runtime_error("nobody listens")));
  }
  MainThread::Drain();
  EXPECT_EQ(Exceptions(), std::vector<std::string>{kNobodyListens});
}

}  // namespace
}  // namespace platform::async
