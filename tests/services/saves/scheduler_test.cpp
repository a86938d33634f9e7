/*
 * Checks that save requests are gathered and served by the next late tick as one save, and that
 * blockers stop them. A request comes in through ScheduleSave, from a service or directly;
 * LateTick consumes it, and if the SaveContext is not blocked, the Saver's result goes to a worker
 * that here only records it. A new context holds the Initial blocker, so tests that expect a write
 * call Unblock first. A table near the end covers the blocker list on its own.
 */
#include <gtest/gtest.h>

#include "fake_saveables.h"
#include "log_capture.h"
#include "services/saves/general/save_scheduler.h"

namespace Cadmora::Saves::Testing {
namespace {

// Ends the path in memory, so a test can count saves without packing or files.
class RecordingWorker final : public Worker::ISaveWorker {
 public:
  std::vector<std::shared_ptr<Data::SaveData>> writes;
  void Write(std::shared_ptr<Data::SaveData> save) override { writes.push_back(std::move(save)); }
};

class SchedulerTest : public ::testing::Test {
 protected:
  SchedulerTest() {
    injector->AutoRegisterSaves();
    level.SaveablesRegistry = registry;
    // Needed besides the registry because the service's own ScheduleSave goes through it.
    level.SaveScheduler = scheduler;
    level.Initialize();
  }
  void Unblock() { context->ApplyBehaviour(SaveBehaviour::SaveEnabled, SaveBlockingContext::Initial); }

  Trace trace;
  LevelService level{"level", trace};
  std::shared_ptr<SaveablesRegistry> registry = std::make_shared<SaveablesRegistry>();
  std::shared_ptr<SaveInjector> injector = std::make_shared<SaveInjector>();
  std::shared_ptr<SaveContext> context = std::make_shared<SaveContext>();
  std::shared_ptr<RecordingWorker> worker = std::make_shared<RecordingWorker>();
  // Built last from the members above it; placed higher, it would read pointers that are not
  // constructed yet.
  std::shared_ptr<SaveScheduler> scheduler =
      std::make_shared<SaveScheduler>(context, worker, std::make_shared<Saver>(registry, injector));
};

TEST_F(SchedulerTest, ManyRequestsInOneFrameMakeOneSave) {
  Unblock();
  level.ScheduleSave();
  level.ScheduleSave();
  // A direct request joins the two made through the service: three requests, one write.
  scheduler->ScheduleSave();
  EXPECT_TRUE(worker->writes.empty());  // nothing before the late tick
  scheduler->LateTick();
  EXPECT_EQ(worker->writes.size(), 1u);
  scheduler->LateTick();
  EXPECT_EQ(worker->writes.size(), 1u);  // no request, no save
}

TEST_F(SchedulerTest, ABlockedRequestIsDroppedWithAWarning) {
  LogCapture log;
  level.ScheduleSave();
  // The tick uses up the request although it is blocked, so the later Unblock does not bring it
  // back.
  scheduler->LateTick();
  EXPECT_EQ(log.Warnings(), std::vector<std::string>{"Save was not performed - Initial"});
  Unblock();
  scheduler->LateTick();
  EXPECT_TRUE(worker->writes.empty()) << "a dropped request is not kept for later";
}

TEST_F(SchedulerTest, TheWarningNamesEveryBlockerWithoutSpaces) {
  LogCapture log;
  // Debug joins the Initial blocker already there, and the warning lists them in that order.
  context->ApplyBehaviour(SaveBehaviour::SaveDisabled, SaveBlockingContext::Debug);
  scheduler->ScheduleSave();
  scheduler->LateTick();
  EXPECT_EQ(log.Warnings(), std::vector<std::string>{"Save was not performed - Initial,Debug"});
}

TEST_F(SchedulerTest, ARequestMadeWhileSavingIsServedNextFrame) {
  Unblock();
  int requestsFromSerialize = 0;
  level.onSerialize = [&] {
    // Only the first Serialize asks again. Without the counter each save would request another,
    // and the third tick would write too.
    if (requestsFromSerialize++ == 0) level.ScheduleSave();
  };
  level.ScheduleSave();
  // The pending request has to be cleared before the Saver runs. Cleared afterwards, it would take
  // the request made inside Serialize with it, and the second tick would write nothing.
  scheduler->LateTick();
  EXPECT_EQ(worker->writes.size(), 1u);
  scheduler->LateTick();
  EXPECT_EQ(worker->writes.size(), 2u);
  scheduler->LateTick();
  EXPECT_EQ(worker->writes.size(), 2u);
}

TEST_F(SchedulerTest, ASaveableThatFailsDropsTheSaveAndIsNotRetried) {
  Unblock();
  LogCapture log;
  level.serializeNull = true;
  level.ScheduleSave();
  // The failure is logged inside the tick and does not reach the caller, so one bad service does
  // not break the frame.
  scheduler->LateTick();
  EXPECT_TRUE(worker->writes.empty());
  EXPECT_EQ(log.Lines(platform::LogLevel::Exception).size(), 1u);
  // The service works again, but no write follows until someone makes a new request.
  level.serializeNull = false;
  scheduler->LateTick();
  EXPECT_TRUE(worker->writes.empty());
}

TEST_F(SchedulerTest, CheckForSaveDoesWhatTheLateTickDoes) {
  Unblock();
  scheduler->ScheduleSave();
  scheduler->CheckForSave();
  EXPECT_EQ(worker->writes.size(), 1u);
}

// Blockers: each row applies the steps to a new context and checks the list and errors.
struct BlockerCase {
  const char* name;
  // Applied in order to a context that already holds Initial.
  std::vector<std::pair<SaveBehaviour, SaveBlockingContext>> steps;
  // Expected list after the last step, in order and with duplicates kept.
  std::vector<SaveBlockingContext> blockers;
  size_t errors;
};

class Blockers : public ::testing::TestWithParam<BlockerCase> {};

TEST_P(Blockers, ApplyBehaviour) {
  LogCapture log;
  SaveContext context;
  for (auto [behaviour, blocker] : GetParam().steps) context.ApplyBehaviour(behaviour, blocker);
  EXPECT_EQ(context.SaveBlockers(), GetParam().blockers);
  // Blocked has to mean exactly that the list is not empty.
  EXPECT_EQ(context.IsBlocked(), !GetParam().blockers.empty());
  EXPECT_EQ(log.Errors().size(), GetParam().errors);
}

using B = SaveBehaviour;
using C = SaveBlockingContext;
// Blockers are counted by entry, not by kind. In OneContextTwiceNeedsTwoRemovals the list goes
// from Initial to empty, then to Debug, then to Debug twice, and one removal leaves a single
// Debug, so saving stays blocked. Lifting a context that is not listed leaves the list alone and
// logs one error.
INSTANTIATE_TEST_SUITE_P(
    Table, Blockers,
    ::testing::Values(BlockerCase{"StartsBlockedByInitial", {}, {C::Initial}, 0},
                      BlockerCase{"LiftingInitialUnblocks", {{B::SaveEnabled, C::Initial}}, {}, 0},
                      BlockerCase{"LiftingTwiceIsAnErrorAndChangesNothing",
                                  {{B::SaveEnabled, C::Initial}, {B::SaveEnabled, C::Initial}},
                                  {},
                                  1},
                      BlockerCase{"OneContextTwiceNeedsTwoRemovals",
                                  {{B::SaveEnabled, C::Initial},
                                   {B::SaveDisabled, C::Debug},
                                   {B::SaveDisabled, C::Debug},
                                   {B::SaveEnabled, C::Debug}},
                                  {C::Debug},
                                  0},
                      BlockerCase{
                          "DebugOffAndOnAgain",
                          {{B::SaveEnabled, C::Initial}, {B::SaveDisabled, C::Debug}, {B::SaveEnabled, C::Debug}},
                          {},
                          0},
                      BlockerCase{"RemovingAnAbsentContext", {{B::SaveEnabled, C::Tutorial}}, {C::Initial}, 1},
                      BlockerCase{"AnUnknownBehaviourDoesNothing", {{static_cast<B>(7), C::Debug}}, {C::Initial}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BlockerText, NamesTheContext) {
  LogCapture log;
  SaveContext context;
  context.ApplyBehaviour(SaveBehaviour::SaveEnabled, SaveBlockingContext::Initial);
  // The first call empties the list, so this second one has nothing to remove and logs the
  // message.
  context.ApplyBehaviour(SaveBehaviour::SaveEnabled, SaveBlockingContext::Initial);
  EXPECT_EQ(log.Errors(),
            std::vector<std::string>{"trying to remove Initial blocking context when it wasn't blocking!"});
}

}  // namespace
}  // namespace Cadmora::Saves::Testing
