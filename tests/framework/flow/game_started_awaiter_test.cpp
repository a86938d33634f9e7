/*
 * Checks when actions handed to GameStartedAwaiter run relative to the GameSceneLoaded signal.
 * Actions given before the signal wait in a list and run when it fires; later ones run inside the
 * call that adds them. The tests drive this by firing on the same bus the container gave the
 * awaiter, and read the result from notes, which keeps the order of execution.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/flow/game_scene_loaded.h"
#include "framework/flow/game_started_awaiter.h"
#include "platform/di/di_container.h"
#include "platform/di/signal_bus.h"

using namespace NorwickGames::Game::Flow;

namespace {

// The awaiter as the module binds it: single, under itself and its interfaces.
class Awaiter : public ::testing::Test {
 protected:
  // The bus is installed and the signal declared before Initialize, so both are ready by the time
  // the container starts the awaiter.
  Awaiter() {
    platform::di::SignalBus::Install(*container);
    bus = container->Resolve<platform::di::SignalBus>();
    bus->DeclareSignal<GameSceneLoaded>();
    container->BindInterfacesAndSelfTo<GameStartedAwaiter>().AsSingle();
    container->Initialize();
    awaiter = container->Resolve<GameStartedAwaiter>();
  }
  // Also runs after the test that has already disposed the container, so a second Dispose has to
  // be harmless.
  ~Awaiter() override { container->Dispose(); }

  // The action holds a copy of the text but a plain pointer to the fixture, so it must not run
  // after the fixture is gone.
  std::function<void()> Note(std::string text) {
    return [this, text] { notes.push_back(text); };
  }

  std::shared_ptr<platform::di::DiContainer> container = platform::di::DiContainer::Create();
  std::shared_ptr<platform::di::SignalBus> bus;
  std::shared_ptr<GameStartedAwaiter> awaiter;
  std::vector<std::string> notes;
};

TEST_F(Awaiter, ActionsAddedBeforeTheSignalRunAtItInOrder) {
  awaiter->ExecuteAfterGameStarted(Note("a"));
  awaiter->ExecuteAfterGameStarted(Note("b"));
  EXPECT_TRUE(notes.empty());
  EXPECT_FALSE(awaiter->gameStarted());

  bus->Fire<GameSceneLoaded>();
  EXPECT_EQ(notes, (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(awaiter->gameStarted());
  EXPECT_EQ(awaiter->pendingCount(), 0u);

  bus->Fire<GameSceneLoaded>();
  EXPECT_EQ(notes.size(), 2u) << "a later firing runs an empty list";
}

TEST_F(Awaiter, ActionsAddedAfterTheSignalRunAtOnce) {
  bus->Fire<GameSceneLoaded>();
  awaiter->ExecuteAfterGameStarted(Note("late"));
  EXPECT_EQ(notes, (std::vector<std::string>{"late"}));
  EXPECT_EQ(awaiter->pendingCount(), 0u);
}

TEST_F(Awaiter, AFailingActionStopsTheRunAndTheRestWaitsForTheNextFiring) {
  awaiter->ExecuteAfterGameStarted(Note("first"));
  awaiter->ExecuteAfterGameStarted([] { throw std::runtime_error("action failed"); });
  awaiter->ExecuteAfterGameStarted(Note("third"));

  EXPECT_THROW(bus->Fire<GameSceneLoaded>(), std::runtime_error) << "the error goes to whoever fired";
  EXPECT_EQ(notes, (std::vector<std::string>{"first"}));
  // Three actions were queued: the first ran and the second threw, and neither is still listed. An
  // action leaves the list even when it fails, which is why the second firing runs "third" alone.
  EXPECT_EQ(awaiter->pendingCount(), 1u);

  bus->Fire<GameSceneLoaded>();
  EXPECT_EQ(notes, (std::vector<std::string>{"first", "third"})) << "nothing runs twice";
}

TEST_F(Awaiter, AfterDisposalTheSignalReachesItNoMore) {
  awaiter->ExecuteAfterGameStarted(Note("a"));
  container->Dispose();
  // The fixture's own pointer keeps the bus usable after the container is disposed.
  bus->Fire<GameSceneLoaded>();
  EXPECT_TRUE(notes.empty());
  EXPECT_EQ(bus->SubscriberCount(typeid(GameSceneLoaded)), 0u);
}

}  // namespace
