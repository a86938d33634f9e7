/*
 * Gives sequence tests small commands with one known behaviour apiece: finishing at once, waiting,
 * locking, cancelling, throwing or failing to be injected. A test binds some of them to a signal
 * through Bind, resolves the container's roots and then fires the signal on the bus. The container
 * injects one shared Journal into the commands, so the order of its lines is the order in which
 * they ran. Tests also steer waiting commands through that journal, by opening its gate or
 * unlocking a recorded command.
 */
#pragma once
// A harness with an application container, its signal bus, and commands that
// write what happens to them into a shared journal.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/commands/bind_signal_command_to_binder.h"
#include "framework/commands/command.h"
#include "framework/commands/lockable_command.h"
#include "platform/async/task_completion_source.h"
#include "platform/di/di_container.h"
#include "platform/di/signal_bus.h"
#include "platform/testing/engine_harness.h"

namespace commandstest {

struct Journal {
  std::vector<std::string> lines;
  std::vector<std::weak_ptr<Cadmora::Commands::LockableCommand>> locked;  // in locking order
  platform::async::TaskCompletionSource<> gate;

  // An index past the end throws std::out_of_range. A command that is already destroyed gives
  // null, because the journal holds only weak pointers.
  std::shared_ptr<Cadmora::Commands::LockableCommand> LockedAt(size_t index) const { return locked.at(index).lock(); }
  void UnlockAt(size_t index) {
    if (auto command = LockedAt(index)) command->Unlock();
  }
  // The Try form allows the fixture's destructor to open a gate that a test has already opened.
  void OpenGate() { gate.TrySetResult(); }
};

struct TestSignal {};
struct OtherSignal {};

// Writes "<name>.made" when created and "<name>.run" when executed.
template <class Base>
struct Journaled : Base {
  std::shared_ptr<Journal> journal;
  // The journal is null until injection, so Note cannot be used in a constructor, and an override
  // has to call this one before it writes.
  void Reflect(platform::reflect::Reflector& r) override { r.Inject(journal); }
  void Note(const std::string& line) { journal->lines.push_back(line); }
};

struct Immediate : Journaled<Cadmora::Commands::Command> {
  platform::async::Task<> Execute() override {
    Note("Immediate.run");
    return platform::async::Task<>::CompletedTask();
  }
};

struct Tail : Journaled<Cadmora::Commands::Command> {
  platform::async::Task<> Execute() override {
    Note("Tail.run");
    return platform::async::Task<>::CompletedTask();
  }
};

struct SecondTail : Journaled<Cadmora::Commands::Command> {
  platform::async::Task<> Execute() override {
    Note("SecondTail.run");
    return platform::async::Task<>::CompletedTask();
  }
};

// Waits for the journal's gate.
struct Awaiting : Journaled<Cadmora::Commands::Command> {
  // As a coroutine it hands back an unfinished task at the co_await. The gate stays open once
  // opened, so later runs do not wait.
  platform::async::Task<> Execute() override {
    Note("Awaiting.run");
    co_await journal->gate.Task();
  }
};

// shared_from_this works only while a shared_ptr owns the command, so it has to be created that
// way, as the container does.
struct Locked : Journaled<Cadmora::Commands::LockableCommand>, std::enable_shared_from_this<Locked> {
  void Execute() override {
    Note("Locked.run");
    Lock();
    journal->locked.push_back(shared_from_this());
  }
};

struct UnlocksInside : Journaled<Cadmora::Commands::LockableCommand> {
  void Execute() override {
    Note("UnlocksInside.run");
    Lock();
    Unlock();
  }
};

struct NeverLocks : Journaled<Cadmora::Commands::LockableCommand> {
  void Execute() override { Note("NeverLocks.run"); }
};

struct Canceling : Journaled<Cadmora::Commands::Command> {
  platform::async::Task<> Execute() override {
    Note("Canceling.run");
    Cancel();
    return platform::async::Task<>::CompletedTask();
  }
};

// Made, but never run: proves a skipped or stopped list never creates it.
struct Unreached : Journaled<Cadmora::Commands::Command> {
  Unreached() = default;
  void Reflect(platform::reflect::Reflector& r) override {
    Journaled::Reflect(r);
    journal->lines.push_back("Unreached.made");
  }
  platform::async::Task<> Execute() override { return platform::async::Task<>::CompletedTask(); }
};

struct FaultsAfterWaiting : Journaled<Cadmora::Commands::Command> {
  platform::async::Task<> Execute() override {
    Note("FaultsAfterWaiting.run");
    co_await journal->gate.Task();
    throw std::runtime_error("boom");
  }
};

// Not a coroutine, so the exception leaves Execute itself; FaultsAfterWaiting instead delivers its
// exception through the returned task.
struct ThrowsInExecute : Journaled<Cadmora::Commands::Command> {
  platform::async::Task<> Execute() override {
    Note("ThrowsInExecute.run");
    throw std::runtime_error("boom");
  }
};

// Throws with the lock still held and without entering journal->locked, so UnlockAt can never
// release it.
struct LockableThrows : Journaled<Cadmora::Commands::LockableCommand> {
  void Execute() override {
    Note("LockableThrows.run");
    Lock();
    throw std::runtime_error("boom");
  }
};

struct IMissing {
  virtual ~IMissing() = default;
};
// The fixture binds no IMissing, so the required injection fails before Execute and the journal
// gets no line.
struct NeedsMissing : Journaled<Cadmora::Commands::Command> {
  std::shared_ptr<IMissing> missing;
  void Reflect(platform::reflect::Reflector& r) override {
    Journaled::Reflect(r);
    r.Inject(missing);
  }
  platform::async::Task<> Execute() override { return platform::async::Task<>::CompletedTask(); }
};

class SequenceTest : public ::testing::Test {
 protected:
  SequenceTest() {
    platform::di::SignalBus::Install(*container);
    bus = container->Resolve<platform::di::SignalBus>();
    bus->DeclareSignal<TestSignal>();
    bus->DeclareSignal<OtherSignal>();
    container->BindInstance(journal);
  }
  // The loop reads the size anew on each pass, since an unlocked sequence may go on to lock
  // another command. Dispose comes last so that resumed sequences still find their container.
  ~SequenceTest() override {
    // Nothing may stay locked: a waiting sequence holds itself alive.
    for (size_t i = 0; i < journal->locked.size(); ++i) journal->UnlockAt(i);
    journal->OpenGate();
    container->Dispose();
  }

  template <class TSignal = TestSignal>
  Cadmora::Commands::BindSignalCommandToBinder<TSignal> Bind() {
    return Cadmora::Commands::BindSignalToCommand<TSignal>(*container);
  }

  std::vector<std::string> Texts(platform::LogLevel level) const { return harness.LogTexts(level); }
  std::vector<std::string> Lines() const { return journal->lines; }

  // Declared first, so it is built before the container and the bus and destroyed after them.
  platform::testing::EngineHarness harness;
  std::shared_ptr<platform::di::DiContainer> container = platform::di::DiContainer::Create();
  std::shared_ptr<platform::di::SignalBus> bus;
  std::shared_ptr<Journal> journal = std::make_shared<Journal>();
};

}  // namespace commandstest
