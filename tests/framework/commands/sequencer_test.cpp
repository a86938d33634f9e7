/*
 * Checks how a list of commands bound to one signal is run: in order, one at a time, with the next
 * command starting only when the previous one is done. Tests build the list with Bind().To<...>(),
 * call ResolveRoots to create the subscribing wrapper, fire the signal and compare the journal
 * with the expected lines. Two parameterised suites cover the ways a command can finish and the
 * ways it can fail. The rest deal with threads, frames, cancelling, overlapping firings and the
 * life of the wrapper. Log texts are compared word for word, so rewording a message breaks these
 * tests.
 */
#include "framework/commands/sequencer.h"

#include <functional>
#include <thread>

#include "framework/commands/wait_frame_command.h"
#include "tests/framework/commands/sequence_fixture.h"

namespace commandstest {
namespace {

using platform::LogLevel;
using Binder = Cadmora::Commands::BindSignalCommandToBinder<TestSignal>;

// One way for a first command to finish. When holds is true, release must be set, because the test
// calls it to let the sequence go on; otherwise it stays null and is not called.
struct KindCase {
  const char* name;
  std::function<void(Binder&)> bindFirst;
  const char* firstRun;
  bool holds;  // whether the sequence waits after the first command ran
  std::function<void(Journal&)> release;
};

class CommandKinds : public SequenceTest, public ::testing::WithParamInterface<KindCase> {};

// Fire runs the sequence synchronously as far as it can get. For Awaiting the journal is
// {"Awaiting.run"} after Fire and gains "Tail.run" after the release; for Immediate both lines are
// there as soon as Fire returns.
TEST_P(CommandKinds, TheNextCommandRunsExactlyWhenTheFirstIsDone) {
  auto& p = GetParam();
  auto binder = Bind();
  p.bindFirst(binder);
  binder.To<Tail>();
  container->ResolveRoots();

  bus->Fire<TestSignal>();
  std::vector<std::string> expected{p.firstRun};
  if (!p.holds) expected.push_back("Tail.run");
  EXPECT_EQ(Lines(), expected);

  if (p.holds) {
    // The sequence continues inside the release call, so the journal can be compared without
    // stepping a frame.
    p.release(*journal);
    EXPECT_EQ(Lines(), (std::vector<std::string>{p.firstRun, "Tail.run"}));
  }
  EXPECT_TRUE(Texts(LogLevel::Warning).empty());
  EXPECT_TRUE(Texts(LogLevel::Error).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandKinds,
    ::testing::Values(KindCase{"FinishedAtOnce", [](Binder& b) { b.To<Immediate>(); }, "Immediate.run", false, nullptr},
                      KindCase{"Awaiting", [](Binder& b) { b.To<Awaiting>(); }, "Awaiting.run", true,
                               [](Journal& j) { j.OpenGate(); }},
                      KindCase{"LockedThenUnlocked", [](Binder& b) { b.To<Locked>(); }, "Locked.run", true,
                               [](Journal& j) { j.UnlockAt(0); }},
                      KindCase{"UnlockedInsideExecute", [](Binder& b) { b.To<UnlocksInside>(); }, "UnlocksInside.run",
                               false, nullptr},
                      KindCase{"NeverLocked", [](Binder& b) { b.To<NeverLocks>(); }, "NeverLocks.run", false, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// If the second Unlock counted as well, Tail could run twice. The local shared_ptr keeps the
// command alive for that second call, even if the sequence has let go of it.
TEST_F(SequenceTest, UnlockingTwiceCountsOnce) {
  Bind().To<Locked>().To<Tail>();
  container->ResolveRoots();
  bus->Fire<TestSignal>();
  auto command = journal->LockedAt(0);
  command->Unlock();
  command->Unlock();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Locked.run", "Tail.run"}));
}

struct NotesItsThread : Journaled<Cadmora::Commands::Command> {
  platform::async::Task<> Execute() override {
    Note(std::this_thread::get_id() == mainThread ? "on main" : "elsewhere");
    return platform::async::Task<>::CompletedTask();
  }
  // Static because the container creates the command, which leaves the test no instance to set up
  // beforehand.
  static inline std::thread::id mainThread;
};

TEST_F(SequenceTest, ATaskFinishedOnAnotherThreadResumesTheSequenceOnTheMainThread) {
  NotesItsThread::mainThread = std::this_thread::get_id();
  Bind().To<Awaiting>().To<NotesItsThread>();
  container->ResolveRoots();
  bus->Fire<TestSignal>();
  std::thread worker([&] { journal->OpenGate(); });
  // After join the gate is certainly open, yet the next command has not run: the continuation is
  // queued for the main thread and runs in the following Step.
  worker.join();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Awaiting.run"}));
  harness.Step(1);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Awaiting.run", "on main"}));
}

TEST_F(SequenceTest, WaitFrameCommandFinishesInTheNextFrame) {
  Bind().To<NorwickGames::Game::Flow::WaitFrameCommand>().To<Tail>();
  container->ResolveRoots();
  // Steps once before firing, so that the signal is raised between two frames of a running loop.
  // WaitFrameCommand writes no line, which is why the journal is still empty after Fire.
  harness.Step(1);
  bus->Fire<TestSignal>();
  EXPECT_TRUE(Lines().empty());
  harness.Step(1);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Tail.run"}));
}

// "Unreached.made" is missing from the journal, which shows that a command is created only when
// its turn comes. The warning therefore names types, not instances: Unreached and Tail, in binding
// order.
TEST_F(SequenceTest, CancelSkipsTheRestWithAWarningListingExactlyTheSkippedTypes) {
  Bind().To<Immediate>().To<Canceling>().To<Unreached>().To<Tail>();
  container->ResolveRoots();
  bus->Fire<TestSignal>();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Immediate.run", "Canceling.run"}));
  EXPECT_EQ(Texts(LogLevel::Warning),
            (std::vector<std::string>{"Command: commandstest.Canceling was canceled. Commands:\n"
                                      "commandstest.Unreached\ncommandstest.Tail\nwere skipped"}));
  // One more frame gives a late exception the chance to surface; cancelling must not be reported
  // as an error.
  harness.Step(1);
  EXPECT_TRUE(Texts(LogLevel::Error).empty());
  EXPECT_TRUE(Texts(LogLevel::Exception).empty());
}

// With nothing left to skip the warning is still written, and its empty list leaves a blank line
// between the two fixed parts.
TEST_F(SequenceTest, CancelByTheLastCommandSkipsNothing) {
  Bind().To<Canceling>();
  container->ResolveRoots();
  bus->Fire<TestSignal>();
  EXPECT_EQ(Texts(LogLevel::Warning),
            (std::vector<std::string>{"Command: commandstest.Canceling was canceled. Commands:\n\nwere skipped"}));
}

// One way for the middle command of three to fail. A case with waitsBeforeFailing fails only after
// the gate opens; the others fail during Fire.
struct FailureCase {
  const char* name;
  std::function<void(Binder&)> bindFailing;
  std::vector<std::string> firstRun;  // the journal after the first firing (and release)
  bool waitsBeforeFailing;
  const char* exceptionLine;
};

class FailingCommands : public SequenceTest, public ::testing::WithParamInterface<FailureCase> {};

// The list is Immediate, the failing command, Unreached. Neither "Unreached.made" nor a further
// run line may appear, so the failure has to stop the sequence before the third command is
// created.
TEST_P(FailingCommands, StopTheSequenceWithTwoErrorLinesAndALaterFiringRunsTheWholeList) {
  auto& p = GetParam();
  auto binder = Bind();
  binder.To<Immediate>();
  p.bindFailing(binder);
  binder.To<Unreached>();
  container->ResolveRoots();

  bus->Fire<TestSignal>();
  if (p.waitsBeforeFailing) {
    // While the command waits there is nothing to report yet; opening the gate makes it throw
    // within that call.
    EXPECT_TRUE(Texts(LogLevel::Error).empty());
    journal->OpenGate();
  }
  EXPECT_EQ(Lines(), p.firstRun);
  EXPECT_EQ(Texts(LogLevel::Error),
            (std::vector<std::string>{"Error occurred while processing command for signal: commandstest.TestSignal. "
                                      "See next log for more details"}));
  EXPECT_EQ(Texts(LogLevel::Exception), (std::vector<std::string>{p.exceptionLine}));
  // The error points at the next log line: it must come before the exception.
  std::vector<LogLevel> order;
  // Texts reads one level at a time and loses the order between levels, so the order is taken from
  // the full log.
  for (const auto& entry : harness.logs())
    if (entry.level == LogLevel::Error || entry.level == LogLevel::Exception) order.push_back(entry.level);
  EXPECT_EQ(order, (std::vector<LogLevel>{LogLevel::Error, LogLevel::Exception}));

  // Raised again out of the step: reported once more on the main thread, never fatal.
  harness.Step(1);
  EXPECT_EQ(Texts(LogLevel::Exception), (std::vector<std::string>{p.exceptionLine, p.exceptionLine}));

  // Cleared so that the first line now belongs to the second firing. A sequence that resumed where
  // it had failed would not start with "Immediate.run".
  journal->lines.clear();
  bus->Fire<TestSignal>();
  ASSERT_FALSE(Lines().empty());
  EXPECT_EQ(Lines().front(), "Immediate.run");
  EXPECT_EQ(Texts(LogLevel::Error).size(), 2u);  // the gate stays open: this time it fails at once
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailingCommands,
    ::testing::Values(
        FailureCase{"TaskFaults",
                    [](Binder& b) { b.To<FaultsAfterWaiting>(); },
                    {"Immediate.run", "FaultsAfterWaiting.run"},
                    true,
                    "std::runtime_error: boom"},
        FailureCase{"ExecuteThrows",
                    [](Binder& b) { b.To<ThrowsInExecute>(); },
                    {"Immediate.run", "ThrowsInExecute.run"},
                    false,
                    "std::runtime_error: boom"},
        FailureCase{"LockableExecuteThrows",
                    [](Binder& b) { b.To<LockableThrows>(); },
                    {"Immediate.run", "LockableThrows.run"},
                    false,
                    "std::runtime_error: boom"},
        FailureCase{"CommandCannotBeCreated",
                    [](Binder& b) { b.To<NeedsMissing>(); },
                    {"Immediate.run"},
                    false,
                    "platform::di::InjectionError: Unable to resolve 'commandstest.IMissing' while injecting into "
                    "'commandstest.NeedsMissing'."}),
    [](const auto& info) { return std::string(info.param.name); });

// Two different locked commands show that each firing creates its own. Unlocking the second one
// first adds a single "Tail.run", so neither sequence waits for the other.
TEST_F(SequenceTest, TwoFiringsInFlightRunSideBySideWithTheirOwnCommands) {
  Bind().To<Locked>().To<Tail>();
  container->ResolveRoots();
  bus->Fire<TestSignal>();
  bus->Fire<TestSignal>();
  ASSERT_EQ(journal->locked.size(), 2u);
  EXPECT_NE(journal->LockedAt(0), journal->LockedAt(1));
  journal->UnlockAt(1);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Locked.run", "Locked.run", "Tail.run"}));
  journal->UnlockAt(0);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Locked.run", "Locked.run", "Tail.run", "Tail.run"}));
}

// The binder is kept in a variable to look at its empty list after the roots are resolved. With no
// subscriber, firing the declared signal has no effect.
TEST_F(SequenceTest, ASignalWithNoCommandsGetsNoWrapperAndStartsNothing) {
  auto binder = Bind();
  container->ResolveRoots();
  EXPECT_TRUE(binder.commands().empty());
  EXPECT_EQ(bus->SubscriberCount(typeid(TestSignal)), 0u);
  bus->Fire<TestSignal>();
  EXPECT_TRUE(Lines().empty());
}

// A wrapper for each To call would give two subscribers, and the commands would no longer form one
// ordered sequence.
TEST_F(SequenceTest, CommandsAddedAfterTheFirstStillJoinTheOneWrapper) {
  auto binder = Bind();
  binder.To<Immediate>();
  binder.To<Tail>();
  container->ResolveRoots();
  EXPECT_EQ(bus->SubscriberCount(typeid(TestSignal)), 1u);
  bus->Fire<TestSignal>();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Immediate.run", "Tail.run"}));
}

// The subscriber count goes from 0 to 1 at ResolveRoots, so a signal fired earlier would reach
// nobody. The fixture holds the bus itself and can still fire after Dispose; its destructor then
// disposes the container a second time.
TEST_F(SequenceTest, TheWrapperIsMadeWithTheRootsAndUnsubscribesOnDispose) {
  Bind().To<Immediate>();
  EXPECT_EQ(bus->SubscriberCount(typeid(TestSignal)), 0u);
  container->ResolveRoots();
  EXPECT_EQ(bus->SubscriberCount(typeid(TestSignal)), 1u);
  container->Dispose();
  bus->Fire<TestSignal>();
  EXPECT_TRUE(Lines().empty());
}

}  // namespace
}  // namespace commandstest
