/*
 * Checks in which frame delays, queued jobs and loading operations let their waiter continue,
 * using an engine harness whose frames are stepped by hand. AwaitThen starts a coroutine that
 * writes the frame number into a test's variable when its wait ends; the variable starts at -1, so
 * -1 means still waiting. Each test builds its own harness, and fixed expectations such as frame 1
 * or 4 count the steps taken on it. The last test looks at the thread switches from a pool thread
 * instead.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "framework/async/async_tools.h"
#include "framework/async/next_frame_helper.h"
#include "platform/async/task.h"
#include "platform/async/thread_pool.h"
#include "platform/core/async_operation.h"
#include "platform/core/time.h"
#include "platform/testing/engine_harness.h"

using platform::async::Task;

namespace {

// Records the frame in which the awaited wait ended.
Task<void> AwaitThen(AsyncTools::Awaiter awaiter, int& resumedFrame) {
  // The frame number goes through a reference and the tests forget the task, so the caller's
  // variable has to outlive the wait.
  co_await awaiter;
  resumedFrame = platform::Time::frameCount();
}

struct DelayCase {
  const char* name;
  // A function rather than a finished awaiter, because the table is built before the harness of
  // each case exists.
  AsyncTools::Awaiter (*make)();
  int framesUntilResume;  // counted from the awaiting frame
};

}  // namespace

TEST(AsyncTools, ZeroAndNegativeDelaysResumeInTheNextFrameNeverTheSame) {
  const DelayCase cases[] = {
      {"float zero", [] { return AsyncTools::Delay(0.0f); }, 1},
      {"integer zero", [] { return AsyncTools::Delay(0); }, 1},
      {"negative", [] { return AsyncTools::Delay(-3.0f); }, 1},
      {"next frame", [] { return AsyncTools::NextFrame(); }, 1},
  };
  for (const auto& c : cases) {
    platform::testing::EngineHarness harness;
    harness.Step();
    int resumed = -1;
    int awaitedIn = platform::Time::frameCount();
    AwaitThen(c.make(), resumed).Forget();
    // Still -1 straight after the call shows that the coroutine was suspended and did not run on
    // inline.
    EXPECT_EQ(resumed, -1) << c.name;
    // One step more than needed: a wait ending a frame late would record awaitedIn + 2 and fail
    // the comparison with a telling number.
    harness.Step(2);
    EXPECT_EQ(resumed, awaitedIn + c.framesUntilResume) << c.name;
  }
}

TEST(AsyncTools, ShortDelaysGoThroughATimerAndTheMainContextNotThePump) {
  platform::testing::EngineHarness harness;
  // 0.4 ms is less than one whole millisecond, yet it must count as a real delay and not be
  // rounded down to the zero case.
  auto tiny = AsyncTools::Delay(0.0004f);
  EXPECT_EQ(tiny.kind(), AsyncTools::Awaiter::Kind::Delay);
  EXPECT_EQ(AsyncTools::Delay(0.0f).kind(), AsyncTools::Awaiter::Kind::NextFrame);
  int resumed = -1;
  AwaitThen(tiny, resumed).Forget();
  EXPECT_EQ(NextFrameHelper::pendingCount(), 0u);
  harness.Step();
  EXPECT_EQ(resumed, 1);
}

TEST(AsyncTools, DelaysAreRealTimeWhateverTheTimeScale) {
  platform::testing::EngineHarness harness;
  platform::Time::SetTimeScale(0.0f);
  int resumed = -1;
  AwaitThen(AsyncTools::Delay(0.5f), resumed).Forget();
  // 0.45 s falls short of the 0.5 s delay, and the further 0.1 s brings the total to 0.55 s. A
  // delay measured in scaled time would stand still at scale 0.
  harness.StepSeconds(0.45);
  EXPECT_EQ(resumed, -1);
  harness.StepSeconds(0.1);
  EXPECT_NE(resumed, -1);
  // The scale is set through a static call, so it is put back for tests that run later in the same
  // process.
  platform::Time::SetTimeScale(1.0f);
}

TEST(AsyncTools, PumpRunsJobsInEnqueueOrderAndJobsEnqueuedByJobsOneFrameLater) {
  platform::testing::EngineHarness harness;
  std::vector<std::string> order;
  NextFrameHelper::Enqueue([&] {
    order.push_back("a@" + std::to_string(platform::Time::frameCount()));
    NextFrameHelper::Enqueue([&] { order.push_back("c@" + std::to_string(platform::Time::frameCount())); });
  });
  NextFrameHelper::Enqueue([&] { order.push_back("b@" + std::to_string(platform::Time::frameCount())); });
  harness.Step(3);
  EXPECT_EQ(order, (std::vector<std::string>{"a@1", "b@1", "c@2"}));
}

TEST(AsyncTools, AFailingJobLeavesTheRestForTheNextFrame) {
  platform::testing::EngineHarness harness;
  int ran = 0;
  NextFrameHelper::Enqueue([] { throw std::runtime_error("job failed"); });
  NextFrameHelper::Enqueue([&] { ++ran; });
  harness.Step();
  EXPECT_TRUE(harness.HasLogContaining("job failed"));
  // The exception ends the pump's work for this frame, but the second job keeps its place in the
  // queue and runs in the next step.
  EXPECT_EQ(ran, 0);
  harness.Step();
  EXPECT_EQ(ran, 1);
}

TEST(AsyncTools, LoadingOperationsAreNoticedInThePumpAfterTheyFinish) {
  platform::testing::EngineHarness harness;
  auto done = std::make_shared<platform::AsyncOperation>();
  done->Complete();
  EXPECT_TRUE(AsyncTools::Await(done).await_ready()) << "a finished operation continues at once";

  auto later = std::make_shared<platform::AsyncOperation>();
  int resumed = -1;
  AwaitThen(AsyncTools::Await(later), resumed).Forget();
  // These steps reach frame 3 with the operation unfinished. It completes between frames, so the
  // pump of frame 4 is the first that can notice it.
  harness.Step(3);
  EXPECT_EQ(resumed, -1);
  later->Complete();
  harness.Step();
  EXPECT_EQ(resumed, 4);
}

TEST(AsyncTools, ThreadSwitchesAndZeroOnAPoolThread) {
  platform::testing::EngineHarness harness;
  EXPECT_TRUE(AsyncTools::IsMainThread());
  std::mutex m;
  std::condition_variable cv;
  bool finished = false;
  bool zeroReady = false, poolReady = false, onPool = false;
  platform::async::ThreadPool::Instance().Post([&] {
    zeroReady = AsyncTools::Delay(0.0f).await_ready();  // no context on a pool thread
    poolReady = AsyncTools::ToThreadPool().await_ready();
    onPool = !AsyncTools::IsMainThread();
    std::lock_guard lock(m);
    finished = true;
    cv.notify_all();
  });
  // The job sets its three flags before it takes this mutex to set finished, so once the wait has
  // succeeded they can be read here without a race.
  std::unique_lock lock(m);
  ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(10), [&] { return finished; }));
  EXPECT_TRUE(zeroReady);
  EXPECT_TRUE(poolReady);
  EXPECT_TRUE(onPool);
  // On the main thread the answers turn round: going to the pool needs a real switch, while going
  // to the main thread is already done.
  EXPECT_FALSE(AsyncTools::ToThreadPool().await_ready());
  EXPECT_TRUE(AsyncTools::ToMainThread().await_ready());
}
