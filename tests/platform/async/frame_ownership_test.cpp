// Who owns a suspended coroutine frame: what it waits for. These pin down that a
// fire-and-forget coroutine runs on without its handle, and that a frame waiting
// on something that can never complete is destroyed, not leaked (the sanitizer's
// leak check would also catch the leak).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "async_fixture.h"
#include "platform/async/task.h"
#include "platform/async/task_completion_source.h"

namespace platform::async {
namespace {

class FrameOwnershipTest : public AsyncTest {};

struct Tracked {
  explicit Tracked(std::vector<std::string>& trace) : trace(trace) {}
  ~Tracked() { trace.push_back("local destroyed"); }
  std::vector<std::string>& trace;
};

Task<void> WaitOn(std::vector<std::string>& trace, Task<void> gate) {
  Tracked local(trace);
  co_await gate;
  trace.push_back("resumed");
}

TEST_F(FrameOwnershipTest, AForgottenPendingTaskStillRunsToItsEnd) {
  std::vector<std::string> trace;
  TaskCompletionSource<void> gate;
  WaitOn(trace, gate.Task()).Forget();
  EXPECT_TRUE(trace.empty());
  gate.SetResult();
  EXPECT_EQ(trace, (std::vector<std::string>{"resumed", "local destroyed"}));
}

TEST_F(FrameOwnershipTest, TheFrameEndsBeforeItsAwaitersResume) {
  std::vector<std::string> trace;
  TaskCompletionSource<void> gate;
  auto outer = [&trace](Task<void> inner) -> Task<void> {
    co_await inner;
    trace.push_back("outer resumed");
  };
  outer(WaitOn(trace, gate.Task())).Forget();
  gate.SetResult();
  EXPECT_EQ(trace, (std::vector<std::string>{"resumed", "local destroyed", "outer resumed"}));
}

TEST_F(FrameOwnershipTest, FramesWaitingOnAnAbandonedSourceAreDestroyedInChain) {
  std::vector<std::string> trace;
  Task<void> inner;
  Task<void> outer;
  {
    TaskCompletionSource<void> gate;
    inner = WaitOn(trace, gate.Task());
    outer = WaitOn(trace, inner);
  }
  EXPECT_EQ(trace, (std::vector<std::string>{"local destroyed", "local destroyed"}));
  EXPECT_FALSE(inner.IsCompleted());
  EXPECT_FALSE(outer.IsCompleted());
}

}  // namespace
}  // namespace platform::async
