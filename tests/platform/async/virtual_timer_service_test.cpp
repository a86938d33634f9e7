/*
 * Checks a timer service whose time moves only when a test advances it, so the results do not
 * depend on real time. Scheduling only queues a callback; advancing runs the due ones, ordered by
 * due time and then by order of scheduling. While a callback runs the clock reads that timer's due
 * time, and it reaches the requested time at the end.
 */
#include "platform/async/virtual_timer_service.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "async_fixture.h"

namespace platform::async {
namespace {

class VirtualTimerServiceTest : public AsyncTest {
 protected:
  VirtualTimerService clock;
  std::vector<std::string> fired;
  void At(double seconds, std::string name) {
    clock.Schedule(seconds, [this, name] { fired.push_back(name + "@" + std::to_string(clock.Now())); });
  }
};

TEST_F(VirtualTimerServiceTest, FiresDueTimersInDueOrderThenScheduleOrder) {
  At(2.0, "c");
  At(1.0, "a");
  At(1.0, "b");
  At(3.0, "d");
  // The timers at 1, 1 and 2 seconds fire and the one at 3 stays, although c was scheduled first.
  EXPECT_EQ(clock.Advance(2.5), 3u);
  EXPECT_EQ(fired, (std::vector<std::string>{"a@1.000000", "b@1.000000", "c@2.000000"}));
  EXPECT_DOUBLE_EQ(clock.Now(), 2.5);
  EXPECT_EQ(clock.PendingCount(), 1u);
  EXPECT_DOUBLE_EQ(*clock.NextDueTime(), 3.0);
}

TEST_F(VirtualTimerServiceTest, NothingFiresBeforeItsTimeAndATimerDueExactlyNowFires) {
  At(1.0, "a");
  clock.AdvanceTo(0.999);
  EXPECT_TRUE(fired.empty());
  clock.AdvanceTo(1.0);
  EXPECT_EQ(fired.size(), 1u);
}

TEST_F(VirtualTimerServiceTest, ZeroAndNegativeDelaysAreDueNowButNeverRunInsideSchedule) {
  // A NaN delay is treated like zero; it compares false with everything and could otherwise upset
  // the due order.
  const double delays[] = {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()};
  for (double delay : delays) {
    SCOPED_TRACE(delay);
    fired.clear();
    At(delay, "t");
    EXPECT_TRUE(fired.empty());
    EXPECT_DOUBLE_EQ(*clock.NextDueTime(), clock.Now());
    clock.Advance(0);
    EXPECT_EQ(fired.size(), 1u);
  }
}

TEST_F(VirtualTimerServiceTest, TimersScheduledByCallbacksFireInTheSameAdvanceWhenDue) {
  clock.Schedule(1.0, [this] {
    fired.push_back("first");
    // Scheduled at 1.0, so it is due at 1.5, within the advance to 2.0. The next one is due at 6.0
    // and stays pending.
    At(0.5, "chained");
    At(5.0, "later");
  });
  clock.AdvanceTo(2.0);
  EXPECT_EQ(fired, (std::vector<std::string>{"first", "chained@1.500000"}));
  EXPECT_EQ(clock.PendingCount(), 1u);
}

TEST_F(VirtualTimerServiceTest, ACancelledTimerNeverFires) {
  TimerId id = clock.Schedule(1.0, [this] { fired.push_back("cancelled"); });
  At(1.0, "kept");
  EXPECT_TRUE(clock.Cancel(id));
  // Only the first cancel finds the timer; a repeated id and the id 0 return false.
  EXPECT_FALSE(clock.Cancel(id));
  EXPECT_FALSE(clock.Cancel(0));
  clock.Advance(1.0);
  EXPECT_EQ(fired, std::vector<std::string>{"kept@1.000000"});
}

TEST_F(VirtualTimerServiceTest, TheClockNeverGoesBack) {
  clock.AdvanceTo(5.0);
  // An absolute time in the past is ignored, whereas a negative or NaN step throws and leaves the
  // clock at 5.0.
  clock.AdvanceTo(3.0);
  EXPECT_DOUBLE_EQ(clock.Now(), 5.0);
  EXPECT_THROW(clock.Advance(-1.0), std::invalid_argument);
  EXPECT_THROW(clock.Advance(std::nan("")), std::invalid_argument);
  EXPECT_DOUBLE_EQ(clock.Now(), 5.0);
}

TEST_F(VirtualTimerServiceTest, AThrowingCallbackIsLoggedAndTheOthersStillRun) {
  // Scheduled before the other timer with the same due time, so it throws first and the second
  // shows that the advance went on.
  clock.Schedule(1.0, [] { throw std::runtime_error("timer failed"); });
  At(1.0, "after");
  clock.Advance(1.0);
  EXPECT_EQ(fired.size(), 1u);
  EXPECT_EQ(Exceptions(), std::vector<std::string>{"std::runtime_error: timer failed"});
}

}  // namespace
}  // namespace platform::async
