// A member coroutine of an Object keeps the object's memory alive until the
// coroutine ends, so resuming after the owner let go never touches freed memory.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "async_fixture.h"
#include "platform/async/task.h"
#include "platform/async/task_completion_source.h"
#include "platform/core/object.h"

namespace platform::async {
namespace {

class ObjectKeepAliveTest : public AsyncTest {};

// Records its own destruction, and its coroutines read `label_` after resuming, so the trace shows
// whether the object was still there. The trace is held by reference and must outlive the object.
class Waiter : public Object {
 public:
  explicit Waiter(std::vector<std::string>& trace) : trace_(trace) {}
  ~Waiter() override { trace_.push_back("object freed"); }

  Task<void> WaitFor(Task<void> gate) {
    co_await gate;
    trace_.push_back("resumed with " + label_);
  }
  // A const member coroutine passes its object to the promise as const, so keeping it alive has to
  // work for that type as well.
  Task<void> WaitForConst(Task<void> gate) const {
    co_await gate;
    trace_.push_back("const resumed with " + label_);
  }

 private:
  std::vector<std::string>& trace_;
  std::string label_ = "live object";
};

TEST_F(ObjectKeepAliveTest, AMemberCoroutineKeepsItsObjectUntilItEnds) {
  std::vector<std::string> trace;
  TaskCompletionSource<void> gate;
  auto object = std::make_shared<Waiter>(trace);
  std::weak_ptr<Waiter> watch = object;
  object->WaitFor(gate.Task()).Forget();
  object->WaitForConst(gate.Task()).Forget();
  // From here on only the two suspended frames keep the object alive.
  object.reset();
  EXPECT_FALSE(watch.expired());
  // Resumes both waiters within this call; the object is freed once the second frame has ended.
  gate.SetResult();
  EXPECT_EQ(trace,
            (std::vector<std::string>{"resumed with live object", "const resumed with live object", "object freed"}));
  EXPECT_TRUE(watch.expired());
}

TEST_F(ObjectKeepAliveTest, AnObjectNotOwnedByASharedPointerIsNotKept) {
  std::vector<std::string> trace;
  {
    Waiter onStack(trace);
    // The gate is already complete, so the coroutine runs to its end inside this call, while
    // `onStack` still exists.
    Task<void> task = onStack.WaitFor(Task<void>::CompletedTask());
    EXPECT_TRUE(task.IsCompletedSuccessfully());
  }
  EXPECT_EQ(trace, (std::vector<std::string>{"resumed with live object", "object freed"}));
}

TEST_F(ObjectKeepAliveTest, AFinishedMemberCoroutineHoldsNothing) {
  std::vector<std::string> trace;
  auto object = std::make_shared<Waiter>(trace);
  Task<void> task = object->WaitFor(Task<void>::CompletedTask());
  // The task is still held, yet the count is back to 1: the extra reference belongs to the running
  // coroutine, not to its task.
  EXPECT_EQ(object.use_count(), 1);
}

}  // namespace
}  // namespace platform::async
